/*
 * The local invalidate and validate do the work without touching the view; the public functions
 * add one repaint for a single node, or one redraw after a whole selection. Each change marks the
 * context modified and rewrites the affected scene's scenario file when the rewriteScene hook is
 * set.
 */
#include "scenario/node_validity.h"

#include <vector>

#include "core/message_catalog.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/referenced_choice.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// Message number within group 0, shown at a start node that refuses invalidation.
constexpr int kStartNotInvalidated = 90;

// Does nothing for a null node, a non-scene or an unset hook; a command whose parent is null
// therefore rewrites nothing.
void rewrite(ChartEditContext& context, UxChartNode* scene) {
  if (scene != nullptr && scene->isScene() && context.hooks.rewriteScene)
    context.hooks.rewriteScene(*scene);
}

// node, without repainting or redrawing; true when it became invalid.
bool invalidate(ChartEditContext& context, UxChartNode& node) {
  if (node.has(kNodeStart)) {
    context.view().showInfoAtNode(node, composeMessage(0, kStartNotInvalidated, std::nullopt).text);
    return false;
  }
  if (node.isScene()) {
    std::vector<UxChartNode*> following;
    node.collectLinked(kLinkOutgoing, following);
    // One outgoing link gives its target directly; with several, the view asks the user, and a
    // null answer leaves the scene unchanged.
    UxChartNode* standIn = nullptr;
    if (following.size() == 1)
      standIn = following.front();
    else if (following.size() > 1)
      standIn = context.view().chooseLinkedNode(following);
    if (standIn == nullptr) return false;
    node.bypassName = standIn->isScene() ? standIn->caption : FCString();
    node.kind |= kNodeInvalid;
    context.markModified();
    rewrite(context, &node);
    return true;
  }
  if (refuseReferencedChoice(node, context.nodes(), ChoiceRefusal::Invalidating, true,
                             context.view(), context.prompter()))
    return false;
  node.kind |= kNodeInvalid;
  context.markModified();
  // A command belongs to its parent scene's file, so the parent is rewritten, not the command.
  rewrite(context, node.parent);
  return true;
}

bool validate(ChartEditContext& context, UxChartNode& node) {
  // A node that is already valid returns false without marking the context modified.
  if (!node.has(kNodeInvalid)) return false;
  node.kind &= ~kNodeInvalid;
  context.markModified();
  if (node.isScene()) {
    node.bypassName.clear();
    rewrite(context, &node);
  }
  return true;
}

}  // namespace

bool invalidateNode(ChartEditContext& context, UxChartNode& node) {
  const bool changed = invalidate(context, node);
  if (changed) context.view().repaint(node);
  return changed;
}

bool validateNode(ChartEditContext& context, UxChartNode& node) {
  const bool changed = validate(context, node);
  if (changed) context.view().repaint(node);
  return changed;
}

int invalidateSelection(ChartEditContext& context) {
  const std::vector<UxChartNode*> selected = context.view().selection();
  int changed = 0;
  // Each true counts as 1: three selected nodes, one of them a start node, give 2.
  for (UxChartNode* node : selected) changed += invalidate(context, *node);
  context.view().redraw();
  return changed;
}

int validateSelection(ChartEditContext& context) {
  const std::vector<UxChartNode*> selected = context.view().selection();
  int changed = 0;
  for (UxChartNode* node : selected) changed += validate(context, *node);
  context.view().redraw();
  return changed;
}

}  // namespace yumetsu
