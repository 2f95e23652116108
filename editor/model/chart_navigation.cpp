/*
 * Turns the chart view's pointer, wheel and key events into selection, scrolling and chart
 * changes. mode_ carries the left-button gesture from press through drag to release or
 * double-click, and hover does nothing while it is not Idle. Double-click and Enter share
 * actionFor and perform; chart switches end in chartChanged, and selections go through selectNode
 * so the project's emphasis options follow them.
 */
#include "editor/model/chart_navigation.h"

#include <vector>

#include "scenario/chart_checks.h"
#include "scenario/chart_highlights.h"
#include "scenario/chart_walk.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/jump_targets.h"
#include "scenario/loomer_project.h"
#include "scenario/pair_finder.h"
#include "scenario/project_session.h"
#include "scenario/scene_entry.h"

namespace yumetsu {

namespace {

// Presses and double-clicks take the whole box: its edge band belongs to the node (a drag
// from there links, later). Hover leaves the band out.
constexpr int32_t kWholeBox = 0;

// Scenes, and no link standing for one: the mask of findByCaption.
constexpr uint32_t kRealScenes = NODE_SCENE | (kNodeLink << 16);

}  // namespace

ChartNavigation::ChartNavigation(ChartViewState& state, ChartOverlays& overlays,
                                 ChartEditContext& context)
    : state_(state), overlays_(overlays), context_(context) {}

// Client pixels plus the view's top-left corner: client (10, 20) with the view at (300, 100) is
// chart point (310, 120).
FCPoint ChartNavigation::chartPoint(FCPoint client) const {
  return FCPoint(client.x + state_.view().left, client.y + state_.view().top);
}

UxChartNode* ChartNavigation::nodeAt(FCPoint client, int32_t edge) const {
  UxChartNode* chart = state_.chart();
  return chart == nullptr ? nullptr : chart->nodeAt(chartPoint(client), edge);
}

void ChartNavigation::press(FCPoint client, Modifiers modifiers) {
  if (overlays_.info.visible()) overlays_.hideInfo(true);
  if (state_.chart() == nullptr) return;
  if (UxChartNode* node = nodeAt(client, kWholeBox)) {
    // A Ctrl press on a node still enters NodePressed but leaves the selection as it was.
    if (!modifiers.ctrl) selectNode(*node, true, false);
    mode_ = NavigationMode::NodePressed;
  } else {
    state_.setCurrentNode(nullptr);
    mode_ = NavigationMode::BackgroundPressed;
  }
}

void ChartNavigation::drag(FCPoint client, Modifiers modifiers) {
  switch (mode_) {
    case NavigationMode::NodePressed:
      overlays_.popups.hide();
      // Selecting only when the pointer reaches another node keeps the option work of selectNode
      // from rerunning on every move.
      if (UxChartNode* node = nodeAt(client, kWholeBox);
          node != nullptr && node != state_.currentNode())
        selectNode(*node, true, false);
      break;
    case NavigationMode::BackgroundPressed:
      // The first move only anchors, so the chart does not jump by the distance moved since the
      // press.
      scrollAnchor_ = client;
      mode_ = NavigationMode::ScrollDrag;
      break;
    case NavigationMode::ScrollDrag:
      // Scrolling by anchor minus pointer makes the chart follow the pointer: dragging 10 pixels
      // right scrolls the view 10 pixels left.
      state_.scrollBy(scrollAnchor_.x - client.x, scrollAnchor_.y - client.y);
      scrollAnchor_ = client;
      break;
    case NavigationMode::Idle: break;
  }
}

void ChartNavigation::release(FCPoint client, Modifiers modifiers) {
  if (mode_ == NavigationMode::ScrollDrag)
    state_.scrollBy(scrollAnchor_.x - client.x, scrollAnchor_.y - client.y);
  mode_ = NavigationMode::Idle;
}

void ChartNavigation::doubleClick(FCPoint client, Modifiers modifiers) {
  mode_ = NavigationMode::Idle;
  if (state_.chart() == nullptr) return;
  UxChartNode* node = nodeAt(client, kWholeBox);
  if (node != nullptr) perform(actionFor(node), *node);
}

void ChartNavigation::enterKey() {
  if (UxChartNode* node = state_.currentNode()) perform(actionFor(node), *node);
}

bool ChartNavigation::wheel(int32_t notches) {
  UxChartNode* chart = state_.chart();
  if (chart == nullptr || notches == 0) return false;
  // Each notch scrolls one node height of the chart's metrics; three notches towards the user move
  // the view down three node heights.
  return state_.scrollBy(0, notches * chart->manager().metrics().node.height);
}

bool ChartNavigation::hover(FCPoint client, bool thumbnails) {
  if (mode_ != NavigationMode::Idle) return false;
  // Unlike presses, hover finds the node with the edge width, so the band at a box's border does
  // not count as over it.
  const UxChartNode* node = nodeAt(client, state_.edgeWidth());
  return overlays_.hover(client, node, state_.view(), thumbnails).overNode;
}

NodeAction ChartNavigation::actionFor(const UxChartNode* node) const {
  if (node == nullptr) return NodeAction::None;
  // The start scene has no action; a command chart's start node leads back to the scene chart;
  // nodes that are neither scene nor command do nothing.
  if (node->isScene())
    return node->has(kNodeStart) ? NodeAction::None : NodeAction::EnterCommandChart;
  if (!node->isCommand()) return NodeAction::None;
  return node->has(kNodeStart) ? NodeAction::ReturnToSceneChart : NodeAction::EditCommand;
}

void ChartNavigation::perform(NodeAction action, UxChartNode& node) {
  switch (action) {
    case NodeAction::ReturnToSceneChart:
      // chartChanged runs only when the operation reports that it switched charts.
      if (leaveCommandChart(context_)) chartChanged();
      break;
    case NodeAction::EnterCommandChart:
      if (enterCommandChart(context_, node, false) != nullptr) chartChanged();
      break;
    case NodeAction::EditCommand:
      // Only a scene move acts now; the property dialogs of the other commands come with
      // editing.
      if (node.commandCode() == CMD_CHANGESCENARIO) jumpToScene(node);
      break;
    case NodeAction::None: break;
  }
}

bool ChartNavigation::jumpToScene(UxChartNode& sceneMove) {
  const std::vector<FCString> targets = jumpTargets(*sceneMove.command);
  UxChartNode* root = context_.root();
  if (targets.empty() || root == nullptr) return false;
  // Only the first target counts, and the mask skips links standing for scenes. chartChanged runs
  // before selecting, so the start node is selected in the new chart after it scrolled to its
  // origin.
  UxChartNode* scene = root->findByCaption(kRealScenes, targets.front());
  if (scene == nullptr || enterCommandChart(context_, *scene, false) == nullptr) return false;
  chartChanged();
  if (UxChartNode* start = chartStartNode(*scene)) selectNode(*start, true, false);
  return true;
}

void ChartNavigation::chartChanged() {
  state_.scrollTo0();
  UxChartNode* chart = state_.chart();
  // The session gets the chart only when it is a scene node, null otherwise.
  context_.session().showScene(chart != nullptr && chart->isScene() ? chart : nullptr);
}

bool ChartNavigation::selectNode(UxChartNode& node, bool repaint, bool centre) {
  if (!state_.selectNode(&node, repaint, centre)) return false;
  const uint32_t options = context_.optionBits();
  // The option work runs only when the view accepted the selection; the error check covers the
  // node's parent chart and is skipped for a node without parent.
  if (options & kOptionSameKindEmphasis) emphasiseSameKind(node, &state_);
  if ((options & kOptionCheckOnSelect) && node.parent != nullptr) errorCheck(*node.parent, &state_);
  if (options & kOptionPairEmphasis) findPair(node, true, false, &state_);
  return true;
}

}  // namespace yumetsu
