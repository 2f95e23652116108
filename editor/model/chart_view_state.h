#pragma once
// ChartViewState: the chart view without widgets or drawing. It holds what the view shows (the
// chart node, the current node, the selection), where it looks (`view`, in chart pixels) and
// how far the chart reaches (`extent`), and turns every change into damage: the chart
// rectangles that must be repainted. The overview's geometry and the placement rules for
// nodes are computed here too, so the widget only draws what this state says.
//
// It is the chart view the editing operations talk to (a ChartViewPort): their repaints become
// damage, their placements follow the placement rules.

#include <cstdint>
#include <vector>

#include "core/fc_point.h"
#include "core/fc_rect.h"
#include "scenario/chart_metrics.h"
#include "scenario/chart_view_port.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

// Where the overview of a chart larger than the view goes, in client pixels.
struct OverviewGeometry {
  bool shown = false;
  FCRect chartArea;  // the whole extent at the overview's scale, top-left at the box's
  FCRect frame;      // the view at the same scale, inside chartArea
};

class ChartViewState : public ChartViewPort {
public:
  static constexpr int32_t kDefaultEdgeWidth = 8;
  static constexpr int32_t kOverviewSize = 128;   // side of the overview's square box
  static constexpr int32_t kOverviewMargin = 8;   // the box's distance from the client's corner
  static constexpr int32_t kGridStep = 16;        // the placement grid
  static constexpr int32_t kNoChartWidth = 1024;  // the extent without a chart
  static constexpr int32_t kNoChartHeight = 768;

  // shownBy is the window the state belongs to; a chart shown here records it as its view.
  // Null (tests, the command line) records nothing.
  explicit ChartViewState(UxChartView* shownBy = nullptr);

  // --- state ----------------------------------------------------------------------------------
  UxChartNode* chart() const { return shownChart(); }
  // The visible rectangle in chart pixels: scroll location and client size. (0, 0, 1, 1) at
  // first.
  const FCRect& view() const { return view_; }
  // The union of the chart's node rectangles and of (0, 0, view width, view height); grows as
  // nodes are placed beyond it.
  const FCRect& extent() const { return extent_; }
  // The band inside a node's border that the hit tests leave out.
  int32_t edgeWidth() const { return edgeWidth_; }
  // Takes width when 0 <= width <= min(node width, node height) / 2 - 4; otherwise the old
  // value stays. True when taken.
  bool setEdgeWidth(int32_t width, PictureSize nodeSize);
  // Whether placements snap down to the 16-pixel grid.
  bool placementGrid() const { return placementGrid_; }
  void setPlacementGrid(bool on) { placementGrid_ = on; }

  // --- showing a chart ------------------------------------------------------------------------
  // Shows the chart of chart (a root or scene node; null clears the view). The old selection
  // and current node lose their attribute bits, the old chart forgets this view, the extent is
  // computed anew and the whole view is damaged. The scroll location stays (see scrollTo0).
  void setChart(UxChartNode* chart);
  void showChart(UxChartNode* chart) override { setChart(chart); }
  // Makes node the current node: the current bit moves from the old one to node and both are
  // repainted. Nothing else changes (selectNode is the user's selection).
  void setCurrentNode(UxChartNode* node) override;
  // The user selects node: arrows are refused (false). The current bit moves to node (the old
  // current node is repainted), node goes to the end of its chart's child list so that it is
  // drawn on top, and the view scrolls to it (ensureVisible). When that did not scroll and
  // repaint is set, node is repainted. Null only drops the current node.
  bool selectNode(UxChartNode* node, bool repaint, bool centre);

  // --- where the view looks -------------------------------------------------------------------
  // The client took a new size: the view keeps its location and takes the size; the whole
  // view is damaged. Non-positive sizes (a minimised window) and the same size change nothing.
  // True when the size changed.
  bool resize(int32_t width, int32_t height);
  // Moves the view by (dx, dy), clamped so that it stays inside (0, 0, extent.right,
  // extent.bottom) (at 0 when it is larger). True when it moved; the move is then recorded as
  // a pending scroll (see takeScroll) and only the strips it exposed are damaged, unless the
  // whole view is damaged already or the pending scroll reaches a view's width or height,
  // when the whole view is damaged instead.
  bool scrollBy(int32_t dx, int32_t dy);
  // Moves the view back to (0, 0) keeping its size, as scrollBy moves it.
  bool scrollTo0();
  // Brings node's rectangle into the view. Without centre: nothing when it is fully inside,
  // else the least scroll that brings each sticking-out side in (the left / top side wins when
  // the node is larger than the view). With centre: node's centre goes to the view's centre.
  // Scrolls are clamped as scrollBy clamps. True when the view moved.
  bool ensureVisible(const UxChartNode& node, bool centre);

  // --- damage ---------------------------------------------------------------------------------
  // Damage is a list of chart rectangles inside the view that must be repainted, in the order
  // they were damaged; a whole-view damage replaces everything before it (and the pending
  // scroll). A picture of the view kept between repaints is brought up to date by moving its
  // pixels by takeScroll() first, then repainting the damage.
  void redrawAll();
  void redrawRect(const FCRect& area);
  void redrawNode(const UxChartNode& node) { redrawRect(node.rect); }
  // The editing operations' repaints: the chart may have changed (chartChanged) too.
  void repaint(UxChartNode& node) override {
    chartChanged();
    redrawNode(node);
  }
  void redraw() override {
    chartChanged();
    redrawAll();
  }
  // node is about to be deleted.
  void forgetNode(UxChartNode& node) override {
    chartChanged();
    ChartViewPort::forgetNode(node);
  }

  // --- changes of the chart -------------------------------------------------------------------
  // Children were moved, added, removed or reordered. Whatever was worked out from the
  // chart's children (ChartView's index) is worked out again. The editing operations' repaints,
  // placeNode, extendChart, selectNode and setChart say so themselves; redrawAll, redrawRect
  // and scrolls only repaint.
  void chartChanged() { ++chartGeneration_; }
  // Grows at every chartChanged.
  uint64_t chartGeneration() const { return chartGeneration_; }
  const std::vector<FCRect>& damage() const { return damage_; }
  // The damage so far; the list is empty afterwards.
  std::vector<FCRect> takeDamage();
  // How far the view moved since the picture was last brought up to date (chart pixels; the
  // picture's pixels move by the opposite amount); (0, 0) afterwards.
  FCPoint takeScroll();
  FCPoint pendingScroll() const { return pendingScroll_; }

  // --- the overview ---------------------------------------------------------------------------
  // Hidden when the view contains the whole extent. Otherwise the extent is scaled by one
  // factor so that its longer side fills the 128-pixel box at (8, 8) (rounded down), and the
  // frame is the view at that scale.
  OverviewGeometry overview() const;

  // --- placing nodes --------------------------------------------------------------------------
  // The location the view gives to a node asked for at point: x and y clamped to >= 0, then
  // snapped down to a multiple of 16 when the grid is on.
  FCPoint placement(FCPoint point) const;
  FCPoint snap(FCPoint point) override { return placement(point); }
  // Moves node's top-left corner to placement(left, top) with its arrows; their old and new
  // rectangles are damaged and the extent grows to hold the node.
  void placeNode(UxChartNode& node, int32_t left, int32_t top) override;
  // The extent grows to hold area.
  void extendChart(const FCRect& area) override;

private:
  // Moves the current bit from the old current node (repainted) to node; no repaint of node.
  void moveCurrent(UxChartNode* node);
  // Moves the view's top-left corner to (left, top) within the scroll clamp.
  bool scrollTo(int64_t left, int64_t top);
  // Records a move of the view by (dx, dy): the pending scroll grows and the strips the move
  // exposed are damaged.
  void recordScroll(int32_t dx, int32_t dy);

  UxChartView* shownBy_;
  FCRect view_{0, 0, 1, 1};
  FCRect extent_{0, 0, kNoChartWidth, kNoChartHeight};
  int32_t edgeWidth_ = kDefaultEdgeWidth;
  bool placementGrid_ = false;
  std::vector<FCRect> damage_;
  bool wholeViewDamaged_ = false;
  FCPoint pendingScroll_;
  uint64_t chartGeneration_ = 0;
};

}  // namespace yumetsu
