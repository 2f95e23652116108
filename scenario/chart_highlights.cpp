/*
 * Two highlights on one chart, both changing only node flags: showRoute sets the walk mark along a
 * straight run from a node, using chart_walk's step and trail, and emphasiseSameKind dims the
 * nodes not of the current node's kind.
 */
#include "scenario/chart_highlights.h"

#include "editing_texts.h"
#include "scenario/chart_marks.h"
#include "scenario/chart_view_port.h"
#include "scenario/chart_walk.h"
#include "scenario/command_catalog.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

int showRoute(UxChartNode& chart, UxChartNode* start, ChartViewPort& view) {
  // Clearing without a view repaints nothing per node; the single redraw below paints both the
  // cleared marks and the new ones.
  clearMarks(chart, kClearWarning | kClearPairMark | kClearWalkMark);
  if (start == nullptr) start = chartStartNode(chart);
  int marked = 0;
  if (start != nullptr) {
    WalkTrail trail(*start, WalkDirection::Forward);
    UxChartNode* node = start;
    while (true) {
      node->flags |= kFlagWalkMark;
      ++marked;
      // A node with zero or several outgoing connections is marked but not followed, so a branch
      // point ends the route.
      if (node->oNode.count() != 1) break;
      node = walkStep(*node, WalkDirection::Forward);
      if (node == nullptr || trail.metBefore(*node)) break;
    }
  }
  view.redraw();
  view.showInfoCentred(FCString(editing_texts::kRouteShown));
  return marked;
}

int emphasiseSameKind(UxChartNode& current, ChartViewPort* view) {
  UxChartNode* chart = current.parent;
  if (chart == nullptr || !chart->isScene()) return 0;
  const bool withCommand = current.command != nullptr;
  if (!withCommand && !current.has(kNodeStart)) return 0;
  const int family = withCommand ? CommandCatalog::familyOf(current.command->code) : -1;
  int changed = 0;
  for (UxChartNode* node : chart->subList) {
    const bool sameKind = withCommand ? node->command != nullptr &&
                                            CommandCatalog::isInFamily(node->command->code, family)
                                      : node == &current;
    const uint32_t before = node->flags;
    if (sameKind)
      node->flags &= ~kFlagDimmed;
    else
      node->flags |= kFlagDimmed;
    // Only real changes count, so a repeated call returns 0 and skips the redraw.
    changed += node->flags != before;
  }
  if (changed > 0 && view != nullptr) view->redraw();
  return changed;
}

}  // namespace yumetsu
