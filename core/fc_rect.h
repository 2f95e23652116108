#pragma once
// FCRect: a rectangle of four int32 edges, with its text form (left, top, width, height) and
// its 16-byte file form (left, top, right, bottom). A plain value of 16 bytes (no virtual
// functions, nothing derives from it): a project holds three per chart node, millions in all.

#include <cstdint>
#include <string_view>

#include "core/fc_point.h"
#include "core/fc_string.h"

namespace yumetsu {

class FCFile;

class FCRect {
public:
  FCRect() = default;
  FCRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
      : left(left), top(top), right(right), bottom(bottom) {}

  // "left<sep>top<sep>width<sep>height" in decimal.
  FCString toText(std::string_view separator) const;
  // left, top, right, bottom as int32 little-endian; nothing when the file is not open.
  void write(FCFile& file) const;
  // Four numbers separated by any of the separators, read as left, top, width, height; a
  // missing number counts as 0. True when all four were present.
  bool fromText(const FCString& text, std::string_view separators);
  // 16 bytes as written; fewer bytes left in the file: CannotReadException.
  void read(FCFile& file);

  // Widths and heights wrap modulo 2^32 like the int32 edges they come from.
  int32_t width() const;
  int32_t height() const;
  // True when the rectangle holds no point (width or height not positive).
  bool isEmpty() const { return width() <= 0 || height() <= 0; }

  // Swaps edges so that left <= right and top <= bottom.
  void normalize();
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  FCRect united(const FCRect& other) const;
  // True when the two share at least one point.
  bool intersects(const FCRect& other) const;
  // True when left <= x < right and top <= y < bottom.
  bool contains(const FCPoint& point) const;
  // Moves each edge by its own amount.
  void moveEdges(int32_t dLeft, int32_t dTop, int32_t dRight, int32_t dBottom);
  // Moves the whole rectangle.
  void offset(int32_t dx, int32_t dy) { moveEdges(dx, dy, dx, dy); }
  // Grows (negative: shrinks) every side by dx horizontally and dy vertically.
  void inflate(int32_t dx, int32_t dy) { moveEdges(-dx, -dy, dx, dy); }
  // When wider than maxWidth or taller than maxHeight, scales the size down to fit keeping
  // the aspect ratio (rounded down); the top-left corner stays. Never enlarges.
  void shrinkToFit(int32_t maxWidth, int32_t maxHeight);

  friend bool operator==(const FCRect& a, const FCRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }

  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

}  // namespace yumetsu
