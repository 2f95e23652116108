/*
 * Deletes chart nodes one at a time or as a selection, and removes the connections of the
 * selection, each after an undo snapshot. Deletion first runs the refusal checks and then goes
 * through remove. remove lets the voice work list and the view drop the node before its parent
 * deletes it.
 */
#include "scenario/chart_delete.h"

#include <vector>

#include "core/message_catalog.h"
#include "core/prompter.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/referenced_choice.h"
#include "scenario/snapshot_labels.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

constexpr int kStartNotDeleted = 1;
constexpr int kDeleteSelected = 80;
constexpr int kUnlinkSelected = 81;

// Deletes node through its parent, the view and the voice work list letting go of it first.
void remove(ChartEditContext& context, UxChartNode& node) {
  // The hook and the view are told before deleteChild, while the node still exists.
  if (context.hooks.dropVoiceWork) context.hooks.dropVoiceWork(node);
  context.view().forgetNode(node);
  if (node.parent != nullptr) node.parent->deleteChild(&node);
  context.markModified();
}

}  // namespace

bool deleteNode(ChartEditContext& context, UxChartNode& node) {
  if (node.has(kNodeSelected)) return false;
  if (node.has(kNodeStart)) {
    context.view().showInfoAtNode(node, composeMessage(0, kStartNotDeleted, std::nullopt).text);
    return false;
  }
  if (refuseReferencedChoice(node, context.nodes(), ChoiceRefusal::Deleting, false, context.view(),
                             context.prompter()))
    return false;
  // The snapshot comes after every refusal, so a refused delete leaves no undo entry.
  context.takeSnapshot(deleteLabel(&node, 0));
  remove(context, node);
  context.view().redraw();
  return true;
}

int deleteSelection(ChartEditContext& context) {
  ChartViewPort& view = context.view();
  if (view.selection().empty()) return 0;
  if (askMessage(kDeleteSelected, 0, kAnswerNo, context.prompter()) != kAnswerYes) return 0;
  // The nodes by id: one that went with an earlier one (as its referrer) is not met again.
  std::vector<int32_t> selected;
  // The ids are copied before clearSelection empties the list that the loop would otherwise read.
  for (UxChartNode* node : view.selection()) selected.push_back(node->nodeId);
  // The label uses the number selected, even if some of those nodes are later refused.
  context.takeSnapshot(deleteLabel(nullptr, static_cast<int>(selected.size())));
  view.clearSelection();
  int deleted = 0;
  for (int32_t id : selected) {
    UxChartNode* node = context.nodes().findNode(id);
    // A start node is passed over without a message, and so is an id whose node is already gone.
    if (node == nullptr || node->has(kNodeStart)) continue;
    if (refuseReferencedChoice(*node, context.nodes(), ChoiceRefusal::Deleting, false, view,
                               context.prompter()))
      continue;
    remove(context, *node);
    ++deleted;
  }
  view.redraw();
  return deleted;
}

bool unlinkSelection(ChartEditContext& context) {
  ChartViewPort& view = context.view();
  if (view.selection().empty()) return false;
  if (askMessage(kUnlinkSelected, 0, kAnswerNo, context.prompter()) != kAnswerYes) return false;
  context.takeSnapshot(unlinkLabel());
  // Both directions are removed; the project is marked modified even when no selected node had a
  // connection.
  for (UxChartNode* node : view.selection()) node->unlink(kLinkBoth);
  context.markModified();
  view.redraw();
  return true;
}

}  // namespace yumetsu
