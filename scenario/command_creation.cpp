/*
 * Creates a command node in the shown scene, then registers its caption, checks its jump targets,
 * marks the edit modified and repaints it.
 */
#include "scenario/command_creation.h"

#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/jump_targets.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

UxChartNode* createCommandNode(ChartEditContext& context, FCPoint point, int32_t code,
                               const FCString& params) {
  UxChartNode* scene = context.view().shownChart();
  // A chart that is not a scene gives null before anything changes.
  if (scene == nullptr || !scene->isScene()) return nullptr;
  UxChartNode* node = scene->createCommandChild(point.x, point.y, code, params);
  if (node == nullptr) return nullptr;
  context.captions().add(*node);
  checkJumpTargets(*node);
  context.markModified();
  context.view().repaint(*node);
  return node;
}

}  // namespace yumetsu
