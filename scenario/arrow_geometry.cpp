/*
 * Geometry helpers for chart arrows. arrowDirection sorts q's centre offset from p into four
 * sectors split by the diagonals, and connectorRect places a picture-sized box against the chosen
 * side of a node.
 */
#include "scenario/arrow_geometry.h"

#include <cstdint>

namespace yumetsu {

ArrowDirection arrowDirection(const FCRect& p, const FCRect& q) {
  // 64-bit, so that rectangles far apart in a crafted file cannot overflow the offsets.
  const int64_t dx = int64_t{q.left} + q.width() / 2 - p.width() / 2 - p.left;
  const int64_t dy = int64_t{q.top} + q.height() / 2 - p.height() / 2 - p.top;
  // With dx 10 and dy -20, dy < dx and dy < -10 give up; with dx 10 and dy 5, dy is not below -10,
  // so the result is right.
  if (dy < dx) return dy < -dx ? kArrowUp : kArrowRight;
  return dy < -dx ? kArrowLeft : kArrowDown;
}

namespace {

// Edges wrap modulo 2^32 like FCRect's own arithmetic, never overflowing.
int32_t wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

}  // namespace

FCRect connectorRect(const FCRect& node, ArrowDirection direction, PictureSize size) {
  // left and top centre the box on the node's middle, computed in 64 bits before wrapping.
  const int64_t left = int64_t{node.left} + node.width() / 2 - size.width / 2;
  const int64_t top = int64_t{node.top} + node.height() / 2 - size.height / 2;
  switch (direction) {
    case kArrowUp:
      // The edge that touches the node is copied unchanged; only the computed edges pass through
      // wrap.
      return {wrap(left), wrap(int64_t{node.top} - size.height), wrap(left + size.width), node.top};
    case kArrowRight:
      return {node.right, wrap(top), wrap(int64_t{node.right} + size.width),
              wrap(top + size.height)};
    case kArrowDown:
      return {wrap(left), node.bottom, wrap(left + size.width),
              wrap(int64_t{node.bottom} + size.height)};
    case kArrowLeft:
      return {wrap(int64_t{node.left} - size.width), wrap(top), node.left, wrap(top + size.height)};
  }
  return {};
}

}  // namespace yumetsu
