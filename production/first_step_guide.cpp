/*
 * Walks a freshly created project through its first steps with catalog messages of group 2, and
 * can build an initial scenario chart around the start node. runFirstStepGuide announces the
 * project, runs the theme hook and asks whether to build the chart; buildInitialChart places five
 * scenes at fixed offsets from the start node and connects start to title, title to end, and title
 * through scene1 and scene2 to a title link. The GuideEnd result tells how far the guide got, the
 * tutorial ending inside scene1's command chart.
 */
#include "production/first_step_guide.h"

#include "core/message_catalog.h"
#include "core/prompter.h"
#include "production_texts.h"
#include "scenario/chart_connect.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/project_session.h"
#include "scenario/scene_entry.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

constexpr int kGuideGroup = 2;
constexpr int kCreated = 10;
constexpr int kChooseTheme = 11;
constexpr int kAskInitialChart = 12;
constexpr int kNoInitialChart = 13;
constexpr int kAskTutorial = 14;
constexpr int kDoubleClick = 15;
constexpr int kCommandChart = 16;

// One scene of the initial chart: its place relative to the start node, caption, explanation
// and attributes.
struct GuideScene {
  // Offsets are added to the start node's top-left corner before the point is snapped.
  int32_t dx, dy;
  const char* caption;
  const char* explain;  // none for the link node
  uint32_t attributes;
};

// The title scene uses its caption as its explanation too and accepts several links.
constexpr GuideScene kTitle{128, 0, production_texts::kTitleScene, production_texts::kTitleScene,
                            kNodeMultiLink};
constexpr GuideScene kEnd{256, 0, production_texts::kEndScene, production_texts::kEndExplain, 0};
constexpr GuideScene kScene1{128, 64, production_texts::kScene1, production_texts::kScene1Explain,
                             0};
constexpr GuideScene kScene2{128, 128, production_texts::kScene2, production_texts::kScene2Explain,
                             0};
// The title link repeats the title's caption, has no explanation and, as a link node, is kept out
// of the captions list.
constexpr GuideScene kTitleLink{128, 192, production_texts::kTitleScene, nullptr, kNodeLink};

UxChartNode* createScene(ChartEditContext& context, UxChartNode& root, const UxChartNode& start,
                         const GuideScene& planned) {
  const FCPoint at =
      context.view().snap(FCPoint(start.rect.left + planned.dx, start.rect.top + planned.dy));
  // NODE_SCENE is combined with the planned attributes; a failed creation gives nullptr.
  UxChartNode* scene = root.createChild(at.x, at.y, NODE_SCENE | planned.attributes);
  if (scene == nullptr) return nullptr;
  scene->caption = planned.caption;
  if (planned.explain != nullptr) scene->explain = planned.explain;
  // Link nodes are not added to the captions.
  if (!scene->has(kNodeLink)) context.captions().add(*scene);
  // The chart area grows to include each new scene.
  context.view().extendChart(scene->rect);
  return scene;
}

// The first scene child carrying kNodeStart; nullptr when none does.
UxChartNode* startNodeOf(UxChartNode& root) {
  for (UxChartNode* child : root.subList)
    if (child->isScene() && child->has(kNodeStart)) return child;
  return nullptr;
}

}  // namespace

std::optional<InitialChart> buildInitialChart(ChartEditContext& context) {
  UxChartNode* root = context.root();
  UxChartNode* start = root ? startNodeOf(*root) : nullptr;
  if (start == nullptr) return std::nullopt;
  InitialChart chart;
  chart.title = createScene(context, *root, *start, kTitle);
  chart.end = createScene(context, *root, *start, kEnd);
  chart.scene1 = createScene(context, *root, *start, kScene1);
  chart.scene2 = createScene(context, *root, *start, kScene2);
  chart.titleLink = createScene(context, *root, *start, kTitleLink);
  // Scenes created before a failure stay in the chart; only the result reports the failure.
  if (!chart.title || !chart.end || !chart.scene1 || !chart.scene2 || !chart.titleLink)
    return std::nullopt;
  connectNodes(context, *start, chart.title);
  connectNodes(context, *chart.title, chart.end);
  connectNodes(context, *chart.title, chart.scene1);
  connectNodes(context, *chart.scene1, chart.scene2);
  connectNodes(context, *chart.scene2, chart.titleLink);
  // The chart is marked modified once all connections are made.
  context.markModified();
  // Entering makes each command chart: the title template, the scene moves.
  for (UxChartNode* scene : {chart.title, chart.scene1, chart.scene2}) {
    // Each command chart is entered with true and left again only when entering succeeded.
    if (enterCommandChart(context, *scene, true) != nullptr) leaveCommandChart(context);
  }
  context.view().showChart(root);
  context.view().redraw();
  return chart;
}

GuideEnd runFirstStepGuide(ChartEditContext& context, const GuideHooks& hooks) {
  Prompter& prompter = context.prompter();
  // The created message names the project from its session settings.
  showMessage(kCreated, kGuideGroup, context.session().settings().name, prompter);
  showMessage(kChooseTheme, kGuideGroup, FCString(), prompter);
  if (hooks.chooseTheme) hooks.chooseTheme();
  // The question defaults to No; any answer but yes ends the guide without a chart.
  if (askMessage(kAskInitialChart, kGuideGroup, kAnswerNo, prompter) != kAnswerYes) {
    showMessage(kNoInitialChart, kGuideGroup, FCString(), prompter);
    return GuideEnd::NoChart;
  }
  const std::optional<InitialChart> chart = buildInitialChart(context);
  // A chart that failed to build also ends with ChartOnly, without the tutorial question.
  if (!chart || askMessage(kAskTutorial, kGuideGroup, kAnswerNo, prompter) != kAnswerYes)
    return GuideEnd::ChartOnly;
  showMessage(kDoubleClick, kGuideGroup, FCString(), prompter);
  // Scene1's command chart is entered and not left, so the guide ends inside it.
  enterCommandChart(context, *chart->scene1, true);
  showMessage(kCommandChart, kGuideGroup, FCString(), prompter);
  return GuideEnd::Tutorial;
}

}  // namespace yumetsu
