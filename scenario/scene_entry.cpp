/*
 * Entering a scene's command chart keeps it in step with the scene chart. syncSceneMoves gathers
 * the chart's command nodes and skips targets a scene move, choice branch or title screen already
 * covers. It creates scene moves for the rest, registers each with the context's captions and
 * marks the project modified. enterCommandChart resolves a link node to its source scene, then
 * either synchronises a chart that has nodes or seeds an empty one from a new start node.
 * leaveCommandChart gets a loop node from the writeSceneOnLeave hook, or from a loop walk when
 * there is no hook, before it returns the view to the root chart.
 */
#include "scenario/scene_entry.h"

#include <optional>
#include <vector>

#include "core/message_catalog.h"
#include "core/prompter.h"
#include "editing_texts.h"
#include "message_texts.h"
#include "scenario/chart_checks.h"
#include "scenario/chart_connect.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_marks.h"
#include "scenario/chart_view_port.h"
#include "scenario/chart_walk.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/jump_targets.h"
#include "scenario/title_layout_hints.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

constexpr int kEndSceneNotEdited = 39;
constexpr int kAskFrameControl = 38;
constexpr int32_t kSceneMoveGap = 152;
constexpr int32_t kTemplateX = 144;
constexpr int32_t kTemplateTop = 16;
constexpr int32_t kTitleTop = 80;
constexpr int32_t kTitlePictureId = 299;
constexpr const char* kNoTitlePicture = "2147483648";
constexpr const char* kFrameParams = "-1,300,1,1";
constexpr const char* kFrameExplain = " frame:on time:300 ctrl:on";
constexpr const char* kSceneMoveParams = ",*,0";
constexpr int kTitleSlots = 6;
constexpr const char* kChoiceSceneSeparator = ": ";

bool isEndScene(const FCString& caption) {
  return caption.view() == std::string_view(editing_texts::kEndScene);
}

// True when every target of record other than "終了" is one of scenes.
bool targetsConnected(const UxKorvanEditData& record, const std::vector<UxChartNode*>& scenes) {
  // Each jump target must be either the end scene or the caption of a connected scene; one stray
  // target keeps the node's warning.
  for (const FCString& target : jumpTargets(record))
    if (!isEndScene(target) && !namesOneOf(target, scenes)) return false;
  return true;
}

// True when a command of the chart names scene as a target (a scene move that does also loses
// its warning).
bool covered(const std::vector<UxChartNode*>& commands, const UxChartNode& scene) {
  bool found = false;
  for (UxChartNode* node : commands) {
    const int32_t code = node->command->code;
    // Only scene moves, choice branches and title screens are compared, so jumpTargets is never
    // asked about other command codes.
    if (code != CMD_CHANGESCENARIO && code != CMD_SELECTBRANCH && code != CMD_TITLE) continue;
    for (const FCString& target : jumpTargets(*node->command)) {
      // The outer loop goes on after a match, so every scene move naming scene loses its warning,
      // not just the first; the break only ends the search inside one node.
      if (target.view() != scene.caption.view()) continue;
      if (code == CMD_CHANGESCENARIO) clearWarning(*node);
      found = true;
      break;
    }
  }
  return found;
}

// The layout and title screen of a new title scene's chart, after start.
void buildTitleTemplate(ChartEditContext& context, UxChartNode& scene, UxChartNode& start) {
  FCString layoutParams(editing_texts::kTitleLayoutHead);
  layoutParams
      .append(context.pictureExists(kTitlePictureId) ? FCString::formatted("%d", kTitlePictureId)
                                                     : FCString(kNoTitlePicture))
      .append(editing_texts::kTitleLayoutTail);
  // The layout goes at (144, 16) and the title screen below it at (144, 80), both in the template
  // column.
  UxChartNode* layout = scene.createCommandChild(kTemplateX, kTemplateTop, CMD_LAYOUT, layoutParams,
                                                 -1, FCString(editing_texts::kTitleLayoutExplain));
  FCString firstScene;
  // The start choice leads to the first connected scene that is not the end scene; with none,
  // firstScene stays empty and the slot is written with an empty scene name.
  for (UxChartNode* next : connectedScenes(scene))
    if (!isEndScene(next->caption)) {
      firstScene = next->caption;
      break;
    }
  // The two choices fill the first two slots, numbered as the game's title layout numbers
  // them; the others are unused. The explanation has one line per choice.
  const TitleChoiceNumbers numbers = context.titleChoiceNumbers();
  FCString titleParams;
  titleParams.appendNumber(numbers.start).append(',').append(firstScene).append(',');
  titleParams.appendNumber(numbers.exit).append(',').append(editing_texts::kEndScene);
  // Slots 2 to 5 each get ",-1,-1", so the parameters always hold kTitleSlots pairs:
  // start,scene,exit,end scene, then four unused pairs.
  for (int slot = 2; slot < kTitleSlots; ++slot) titleParams.append(",-1,-1");
  FCString titleExplain(editing_texts::kTitleStartCaption);
  titleExplain.append(kChoiceSceneSeparator).append(firstScene).append('\n');
  titleExplain.append(editing_texts::kTitleExitCaption)
      .append(kChoiceSceneSeparator)
      .append(editing_texts::kEndScene);
  UxChartNode* title = scene.createCommandChild(kTemplateX, kTitleTop, CMD_TITLE, titleParams, -1,
                                                titleExplain, 0, 0);
  // Either creation may return null; only nodes that exist get a caption entry and connections, so
  // a failed layout leaves the title screen unconnected.
  for (UxChartNode* node : {layout, title})
    if (node != nullptr) context.captions().add(*node);
  if (layout != nullptr) start.connect(layout);
  if (layout != nullptr && title != nullptr) layout->connect(title);
}

}  // namespace

UxChartNode* syncSceneMoves(ChartEditContext& context, UxChartNode& scene, UxChartNode* linkFrom) {
  std::vector<UxChartNode*> commands;
  // Children without a command cannot cover a target and are left out.
  for (UxChartNode* child : scene.subList)
    if (child->command) commands.push_back(child);
  const std::vector<UxChartNode*> targets = connectedScenes(scene);
  // All new moves sit at the same spot: one node width plus 152 to the right, on the template's
  // top row.
  const int32_t x = context.nodes().metrics().node.width + kSceneMoveGap;
  UxChartNode* first = nullptr;
  UxChartNode* last = nullptr;
  for (UxChartNode* target : targets) {
    // covered also clears the warning of matching scene moves, so skipped targets still have that
    // effect.
    if (covered(commands, *target)) continue;
    FCString params(target->caption);
    params.append(kSceneMoveParams);
    FCString explain(target->caption);
    explain.append(editing_texts::kSceneMoveExplain);
    UxChartNode* move =
        scene.createCommandChild(x, kTemplateTop, CMD_CHANGESCENARIO, params, -1, explain, 2, 2);
    // A failed creation stops the loop; moves already made are kept and can still be returned.
    if (move == nullptr) break;
    context.captions().add(*move);
    // Later covered calls in this loop see the new move among the commands.
    commands.push_back(move);
    if (first == nullptr) first = move;
    last = move;
    if (linkFrom != nullptr) linkFrom->connect(move);
  }
  for (UxChartNode* node : commands) {
    const int32_t code = node->command->code;
    if ((code == CMD_SELECTBRANCH || code == CMD_TITLE) &&
        targetsConnected(*node->command, targets))
      clearWarning(*node);
  }
  // Only a new move marks the project modified; clearing warnings alone does not.
  if (first != nullptr) context.markModified();
  return linkFrom != nullptr ? last : first;
}

UxChartNode* enterCommandChart(ChartEditContext& context, UxChartNode& node, bool quiet) {
  // A link node stands for the scene its caption names; a failed lookup or a node that is not a
  // scene returns null without touching the view.
  UxChartNode* scene = node.has(kNodeLink) ? context.findNodeByCaption(node.caption) : &node;
  if (scene == nullptr || !scene->isScene()) return nullptr;
  ChartViewPort& view = context.view();
  if (isEndScene(scene->caption)) {
    view.showInfoAtNode(node, composeMessage(0, kEndSceneNotEdited, std::nullopt).text);
    return nullptr;
  }
  // A chart with nodes only gets the missing scene moves, unlinked, so its existing wiring is left
  // as it is; only an empty chart gets a start node and a template.
  if (!scene->subList.empty()) {
    syncSceneMoves(context, *scene, nullptr);
  } else if (UxChartNode* start = scene->createStartChild()) {
    context.captions().add(*start);
    context.markModified();
    // The title template needs outgoing connections (oNode); a title scene without any falls
    // through to plain scene moves.
    const bool titleScene = scene->caption.view() == std::string_view(editing_texts::kTitleScene);
    if (titleScene && !scene->oNode.empty()) {
      buildTitleTemplate(context, *scene, *start);
    } else if (UxChartNode* moves = syncSceneMoves(context, *scene, start)) {
      // The question defaults to No and is not asked when quiet or when no move was made; moves is
      // the last new move, because syncSceneMoves was linking from start.
      if (!quiet && askMessage(kAskFrameControl, 0, kAnswerNo, context.prompter()) == kAnswerYes) {
        UxChartNode* frame =
            scene->createCommandChild(kTemplateX, kTemplateTop, CMD_FRAMECONTROL,
                                      FCString(kFrameParams), -1, FCString(kFrameExplain));
        if (frame != nullptr) {
          context.captions().add(*frame);
          insertBefore(context, *moves, *frame);
        }
      }
    }
  }
  // The current node is cleared before the chart changes, so no node of the previous chart stays
  // current.
  view.setCurrentNode(nullptr);
  view.showChart(scene);
  if (UxChartNode* start = chartStartNode(*scene)) view.select(*start);
  return scene;
}

bool leaveCommandChart(ChartEditContext& context) {
  ChartViewPort& view = context.view();
  UxChartNode* scene = view.shownChart();
  if (scene == nullptr || !scene->isScene()) return false;
  UxChartNode* loop = nullptr;
  // With the hook, the scene is written and the hook's loop node drives the question; without it,
  // the chart is only walked from its start node and nothing is written.
  if (context.hooks.writeSceneOnLeave) {
    loop = context.hooks.writeSceneOnLeave(*scene);
  } else if (UxChartNode* start = chartStartNode(*scene)) {
    loop = loopWalk(*start);
  }
  if (loop != nullptr) {
    FCString question(scene->caption);
    question.append(editing_texts::kLoopLeaveHead)
        .append(loop->caption)
        .append(editing_texts::kLoopLeaveTail);
    // Any answer other than Yes keeps the chart shown and returns false.
    if (context.prompter().ask(FCString(message_texts::kManagerTitle), question,
                               PromptButtons::YesNo, PromptKind::Question) != kAnswerYes)
      return false;
  }
  view.showChart(context.root());
  return true;
}

}  // namespace yumetsu
