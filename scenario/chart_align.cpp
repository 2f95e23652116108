/*
 * Moves the selected chart nodes to one shared edge of their bounding rectangle, or spreads them
 * evenly along one axis. The rectangle is computed once before any node moves, so every node
 * aligns to the same edges. The spacing modes first order the selection by left or top edge, so
 * that index i takes the i-th slot. Only nodes whose position changes go through the view's
 * placement, and the project is marked modified only when at least one moved.
 */
#include "scenario/chart_align.h"

#include <algorithm>
#include <vector>

#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// Fewer nodes are refused before spread is called, since spread divides by count - 1.
constexpr size_t kFewestToSpace = 3;

FCRect boundsOf(const std::vector<UxChartNode*>& nodes) {
  // Starts from the first node's rectangle, so nodes must not be empty; alignSelection returns
  // early on an empty selection.
  FCRect bounds = nodes.front()->rect;
  for (const UxChartNode* node : nodes) bounds = bounds.united(node->rect);
  return bounds;
}

// The left (or top) edge of the index-th of count nodes spread over span, each size wide.
int32_t spread(int32_t start, int64_t span, int32_t size, size_t index, size_t count) {
  // Uses 64-bit arithmetic so that index * (span - size) cannot overflow. Example: start 0, span
  // 300, size 100, count 3 gives 0, 100 and 200, so the last node starts at span - size and ends
  // at the right edge.
  return static_cast<int32_t>(start + static_cast<int64_t>(index) * (span - size) /
                                          static_cast<int64_t>(count - 1));
}

}  // namespace

int alignSelection(ChartEditContext& context, AlignMode mode) {
  ChartViewPort& view = context.view();
  std::vector<UxChartNode*> nodes = view.selection();
  if (nodes.empty()) return 0;
  const bool spacing = mode == AlignMode::HorizontalSpacing || mode == AlignMode::VerticalSpacing;
  if (spacing && nodes.size() < kFewestToSpace) return 0;
  const FCRect b = boundsOf(nodes);
  // Spacing uses the project's standard node size, not each node's own width.
  const PictureSize nodeSize = context.nodes().metrics().node;
  // stable_sort keeps the selection order among nodes whose edges are equal, so ties keep a fixed
  // slot order.
  if (mode == AlignMode::HorizontalSpacing)
    std::stable_sort(nodes.begin(), nodes.end(), [](const UxChartNode* x, const UxChartNode* y) {
      return x->rect.left < y->rect.left;
    });
  if (mode == AlignMode::VerticalSpacing)
    std::stable_sort(nodes.begin(), nodes.end(), [](const UxChartNode* x, const UxChartNode* y) {
      return x->rect.top < y->rect.top;
    });
  int moved = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    UxChartNode& node = *nodes[i];
    int32_t left = node.rect.left;
    int32_t top = node.rect.top;
    switch (mode) {
      case AlignMode::Top: top = b.top; break;
      case AlignMode::Bottom: top = b.bottom - node.rect.height(); break;
      case AlignMode::Right: left = b.right - node.rect.width(); break;
      case AlignMode::Left: left = b.left; break;
      case AlignMode::HorizontalSpacing:
        left = spread(b.left, b.width(), nodeSize.width, i, nodes.size());
        break;
      case AlignMode::VerticalSpacing:
        top = spread(b.top, b.height(), nodeSize.height, i, nodes.size());
        break;
    }
    // A node already in place is neither placed again nor counted.
    if (left == node.rect.left && top == node.rect.top) continue;
    view.placeNode(node, left, top);
    ++moved;
  }
  if (moved > 0) context.markModified();
  view.redraw();
  return moved;
}

}  // namespace yumetsu
