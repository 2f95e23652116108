/*
 * Moves the chart view to the chart holding a node and selects the node, first leaving a shown
 * command chart and then entering the node's scene as needed.
 */
#include "editor/model/show_node.h"

#include "editor/model/chart_navigation.h"
#include "scenario/scene_entry.h"

namespace yumetsu {

bool showNode(ChartNavigation& navigation, UxChartNode& node) {
  UxChartNode* chart = node.parent;
  if (chart == nullptr) return false;
  ChartViewState& state = navigation.state();
  ChartEditContext& context = navigation.context();
  if (state.chart() != chart) {
    UxChartNode* shown = state.chart();
    if (shown != nullptr && shown->isScene()) {
      if (!leaveCommandChart(context)) return false;
      // chartChanged follows each successful switch, so navigation is updated before the next
      // step.
      navigation.chartChanged();
    }
    if (chart->isScene()) {
      if (enterCommandChart(context, *chart, false) == nullptr) return false;
      navigation.chartChanged();
    }
    // After the moves the shown chart must be the node's chart; otherwise the node is not
    // selected.
    if (state.chart() != chart) return false;
  }
  return navigation.selectNode(node, true, false);
}

}  // namespace yumetsu
