/*
 * Keeps the view rectangle, the extent and the damage list of one chart view. Scrolls move the
 * view and go through recordScroll, which adds to the pending scroll and damages only the exposed
 * strips. redrawAll replaces all damage with the whole view, clears the pending scroll and sets
 * wholeViewDamaged_; until takeDamage clears that flag, redrawRect drops every rectangle. A kept
 * picture is brought up to date by applying takeScroll first, then painting takeDamage.
 * chartChanged bumps a generation for anything derived from the children, and overview and
 * placement derive geometry from the view, the extent and the grid.
 */
#include "editor/model/chart_view_state.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace yumetsu {

namespace {

// The part of a that lies in b; empty (isEmpty) when they do not meet.
FCRect intersection(const FCRect& a, const FCRect& b) {
  return FCRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
}

bool containsRect(const FCRect& outer, const FCRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// The amount that brings the span [low, high) into [viewLow, viewHigh) by the least move; the
// low side wins when the span is larger than the view.
int64_t leastScroll(int32_t low, int32_t high, int32_t viewLow, int32_t viewHigh) {
  // Example: node span [50, 150) with view [100, 300) gives -50, aligning the node's left edge
  // with the view's. The low side is tested first, so it wins for a span larger than the view.
  if (low < viewLow) return int64_t{low} - viewLow;
  if (high > viewHigh) return int64_t{high} - viewHigh;
  return 0;
}

// The sum is taken in 64 bits so two large coordinates cannot overflow.
int64_t centreOf(int32_t low, int32_t high) { return (int64_t{low} + high) / 2; }

// v (an offset from the extent's edge) at the overview's scale; offsets beyond the extent
// count as its edge.
int32_t scaled(int64_t v, int64_t longerSide) {
  v = std::clamp<int64_t>(v, 0, longerSide);
  // Example: v = 1024 with a longer side of 2048 gives 1024 * 128 / 2048 = 64.
  return static_cast<int32_t>(v * ChartViewState::kOverviewSize / longerSide);
}

}  // namespace

ChartViewState::ChartViewState(UxChartView* shownBy) : shownBy_(shownBy) {}

bool ChartViewState::setEdgeWidth(int32_t width, PictureSize nodeSize) {
  // Example: a 64 x 48 node allows widths 0 to 48 / 2 - 4 = 20.
  if (width < 0 || width > std::min(nodeSize.width, nodeSize.height) / 2 - 4) return false;
  edgeWidth_ = width;
  return true;
}

void ChartViewState::setChart(UxChartNode* chart) {
  // The selection and the current bit are dropped while the old chart is still shown. The old
  // chart forgets this view only when it recorded this very view.
  clearSelection();
  moveCurrent(nullptr);
  if (UxChartNode* old = shownChart();
      old != nullptr && shownBy_ != nullptr && old->chartView() == shownBy_)
    old->setChartView(nullptr);
  ChartViewPort::showChart(chart);
  chartChanged();

  extent_ = FCRect(0, 0, kNoChartWidth, kNoChartHeight);
  if (chart != nullptr) {
    // With a chart the extent starts as the view's size at the origin, then takes in every child's
    // rectangle.
    extent_ = FCRect(0, 0, view_.width(), view_.height());
    for (int i = 0; i < chart->subList.count(); ++i)
      extent_ = extent_.united(chart->subList.at(i)->rect);
    if (shownBy_ != nullptr) chart->setChartView(shownBy_);
  }
  // The repaints queued above by moveCurrent are replaced by this whole-view damage.
  redrawAll();
}

void ChartViewState::moveCurrent(UxChartNode* node) {
  UxChartNode* old = currentNode();
  if (old == node) return;
  if (old != nullptr) {
    old->kind &= ~kNodeCurrent;
    redrawNode(*old);
  }
  if (node != nullptr) node->kind |= kNodeCurrent;
  ChartViewPort::setCurrentNode(node);
}

void ChartViewState::setCurrentNode(UxChartNode* node) {
  moveCurrent(node);
  if (node != nullptr) redrawNode(*node);
}

bool ChartViewState::selectNode(UxChartNode* node, bool repaint, bool centre) {
  if (node != nullptr && node->isArrow()) return false;
  moveCurrent(node);
  if (node == nullptr) return true;
  // Re-appending the node makes it the last child, so it is drawn over the others; the order
  // changed, hence chartChanged. A node that is not in its parent's list stays where it is.
  if (UxChartNode* parent = node->parent; parent != nullptr && parent->subList.remove(node)) {
    parent->subList.append(node);
    chartChanged();
  }
  // When the view scrolled, only the exposed strips are damaged; the node itself is not repainted
  // here.
  if (!ensureVisible(*node, centre) && repaint) redrawNode(*node);
  return true;
}

bool ChartViewState::resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  if (width == view_.width() && height == view_.height()) return false;
  // The top-left corner stays and is not clamped again here; only the right and bottom edges
  // follow the new size.
  view_.right = view_.left + width;
  view_.bottom = view_.top + height;
  redrawAll();
  return true;
}

bool ChartViewState::scrollTo(int64_t left, int64_t top) {
  // Example: extent right 1500 with a 1000-wide view gives a largest left of 500; an extent
  // narrower than the view pins left at 0.
  const int64_t maxLeft = std::max<int64_t>(0, int64_t{extent_.right} - view_.width());
  const int64_t maxTop = std::max<int64_t>(0, int64_t{extent_.bottom} - view_.height());
  const auto newLeft = static_cast<int32_t>(std::clamp<int64_t>(left, 0, maxLeft));
  const auto newTop = static_cast<int32_t>(std::clamp<int64_t>(top, 0, maxTop));
  if (newLeft == view_.left && newTop == view_.top) return false;
  const int32_t dx = newLeft - view_.left;
  const int32_t dy = newTop - view_.top;
  view_.offset(dx, dy);
  recordScroll(dx, dy);
  return true;
}

void ChartViewState::recordScroll(int32_t dx, int32_t dy) {
  // A whole-view damage repaints everything, so no pixel move is kept and the pending scroll stays
  // zero.
  if (wholeViewDamaged_) {
    redrawAll();  // the damage follows the view
    return;
  }
  pendingScroll_.x += dx;
  pendingScroll_.y += dy;
  // The summed pending scroll is tested, not just this move: two moves of 60 in a 100-wide view
  // sum to 120 and damage the whole view.
  if (std::abs(pendingScroll_.x) >= view_.width() || std::abs(pendingScroll_.y) >= view_.height()) {
    redrawAll();  // nothing of the old picture is left to move
    return;
  }
  // The strips that came into view on the sides the view moved towards.
  if (dx > 0) redrawRect(FCRect(view_.right - dx, view_.top, view_.right, view_.bottom));
  if (dx < 0) redrawRect(FCRect(view_.left, view_.top, view_.left - dx, view_.bottom));
  if (dy > 0) redrawRect(FCRect(view_.left, view_.bottom - dy, view_.right, view_.bottom));
  if (dy < 0) redrawRect(FCRect(view_.left, view_.top, view_.right, view_.top - dy));
}

bool ChartViewState::scrollBy(int32_t dx, int32_t dy) {
  return scrollTo(int64_t{view_.left} + dx, int64_t{view_.top} + dy);
}

bool ChartViewState::scrollTo0() {
  if (view_.left == 0 && view_.top == 0) return false;
  const int32_t dx = -view_.left;
  const int32_t dy = -view_.top;
  view_.offset(dx, dy);
  recordScroll(dx, dy);
  return true;
}

bool ChartViewState::ensureVisible(const UxChartNode& node, bool centre) {
  const FCRect& r = node.rect;
  if (centre) {
    // Example: view 0-400 wide and node 1000-1100 ask for left 0 + 1050 - 200 = 850, which
    // scrollTo then clamps.
    return scrollTo(view_.left + centreOf(r.left, r.right) - centreOf(view_.left, view_.right),
                    view_.top + centreOf(r.top, r.bottom) - centreOf(view_.top, view_.bottom));
  }
  // A node already fully inside leaves the view where it is and returns false.
  if (containsRect(view_, r)) return false;
  return scrollTo(view_.left + leastScroll(r.left, r.right, view_.left, view_.right),
                  view_.top + leastScroll(r.top, r.bottom, view_.top, view_.bottom));
}

void ChartViewState::redrawAll() {
  // A full repaint needs no pixel move, so the pending scroll is cleared with the old damage.
  damage_.assign(1, view_);
  wholeViewDamaged_ = true;
  pendingScroll_ = FCPoint();
}

void ChartViewState::redrawRect(const FCRect& area) {
  // Partial rectangles are dropped while the whole view is damaged, since that damage covers them.
  if (wholeViewDamaged_) return;
  const FCRect visible = intersection(area, view_);
  if (!visible.isEmpty()) damage_.push_back(visible);
}

FCPoint ChartViewState::takeScroll() { return std::exchange(pendingScroll_, FCPoint()); }

std::vector<FCRect> ChartViewState::takeDamage() {
  // Taking the damage ends the whole-view state, so later redrawRect calls are recorded again.
  wholeViewDamaged_ = false;
  return std::exchange(damage_, {});
}

OverviewGeometry ChartViewState::overview() const {
  const int64_t longerSide = std::max(extent_.width(), extent_.height());
  // A zero longer side would divide by zero in scaled, so such an extent hides the overview as
  // well.
  if (containsRect(view_, extent_) || longerSide <= 0) return {};
  OverviewGeometry geometry;
  geometry.shown = true;
  geometry.chartArea =
      FCRect(0, 0, scaled(extent_.width(), longerSide), scaled(extent_.height(), longerSide));
  // Example: extent 2048 x 1024 and view (512, 0, 1536, 768) give chartArea (0, 0, 128, 64) and
  // frame (32, 0, 96, 48); after the margin, the frame is (40, 8, 104, 56).
  geometry.frame = FCRect(scaled(int64_t{view_.left} - extent_.left, longerSide),
                          scaled(int64_t{view_.top} - extent_.top, longerSide),
                          scaled(int64_t{view_.right} - extent_.left, longerSide),
                          scaled(int64_t{view_.bottom} - extent_.top, longerSide));
  geometry.frame = intersection(geometry.frame, geometry.chartArea);
  geometry.chartArea.offset(kOverviewMargin, kOverviewMargin);
  geometry.frame.offset(kOverviewMargin, kOverviewMargin);
  return geometry;
}

FCPoint ChartViewState::placement(FCPoint point) const {
  FCPoint placed(std::max(point.x, 0), std::max(point.y, 0));
  if (placementGrid_) {
    // Example: 37 snaps down to 37 - 37 % 16 = 32; values are non-negative here, so % never goes
    // below zero.
    placed.x -= placed.x % kGridStep;
    placed.y -= placed.y % kGridStep;
  }
  return placed;
}

void ChartViewState::placeNode(UxChartNode& node, int32_t left, int32_t top) {
  const FCPoint at = placement(FCPoint(left, top));
  // The node and the arrows at it are repainted where they were and where they go.
  auto damageWithArrows = [&] {
    redrawNode(node);
    for (const UxNodeList* arrows : {&node.iNode, &node.oNode})
      for (int i = 0; i < arrows->count(); ++i) redrawNode(*arrows->at(i));
  };
  // Damaging before and after the move repaints the node and the arrows in iNode and oNode at both
  // their old and new places.
  damageWithArrows();
  node.moveBy(at.x - node.rect.left, at.y - node.rect.top);
  chartChanged();
  damageWithArrows();
  // The extent grows to hold the node so scrollTo's clamp can reach it.
  extendChart(node.rect);
}

void ChartViewState::extendChart(const FCRect& area) {
  // The extent only grows here; nothing in this file shrinks it except setChart.
  extent_ = extent_.united(area);
  chartChanged();
}

}  // namespace yumetsu
