// The navigation gestures of the chart view: selecting by click, scroll-drag, the wheel,
// entering and leaving command charts by double-click and Enter, the scene-move jump, hover,
// and what selecting does by the project's options.

#include "editor/model/chart_navigation.h"

#include <gtest/gtest.h>

#include "core/testing/fake_clock.h"
#include "core/testing/scripted_prompter.h"
#include "scenario/chart_walk.h"
#include "scenario/command_codes.h"
#include "scenario/loomer_project.h"
#include "scenario/project_session.h"
#include "scenario/tests/tiny_chart.h"

namespace yumetsu {

namespace {

// The scene chart of an unnamed project in an 800 × 600 view: the start scene S at (16, 16),
// X at (176, 100) leading to Y at (336, 100), and F far away at (1500, 1200), which makes the
// extent (0, 0, 1596, 1248). X's command chart holds its start node, a scene move to Y at
// (200, 16) and a plain command W at (200, 200).
struct Navigation {
  ScriptedPrompter prompter;
  ProjectSession session{prompter};
  FakeClock clock;
  ChartViewState state;
  ChartOverlays overlays{clock};
  ChartEditContext context{session, prompter, state};
  ChartNavigation nav{state, overlays, context};
  UxChartNode* x = nullptr;
  UxChartNode* y = nullptr;
  UxChartNode* sceneMove = nullptr;
  UxChartNode* plain = nullptr;

  Navigation() {
    session.startEmpty();
    session.settings().optionBits = 0;  // each test asks for the options it shows
    TinyChart scenes(session.nodes(), "S=start X=scene Y=scene X>Y", TinyChart::Kind::Scenes);
    x = &scenes["X"];
    y = &scenes["Y"];
    scenes.root().createChild(1500, 1200, NODE_SCENE)->caption = FCString("F");
    x->createStartChild();
    sceneMove = x->createCommandChild(200, 16, CMD_CHANGESCENARIO, FCString("Y,*,0"));
    plain = x->createCommandChild(200, 200, 13, FCString());
    chartStartNode(*x)->connect(sceneMove);
    state.resize(800, 600);
    overlays.resize(ClientSize{800, 600});
    state.setChart(&scenes.root());
  }
  // The client point at offset (dx, dy) inside node's box.
  FCPoint at(const UxChartNode& node, int32_t dx = 20, int32_t dy = 20) const {
    return FCPoint(node.rect.left - state.view().left + dx, node.rect.top - state.view().top + dy);
  }
  void click(FCPoint client, Modifiers modifiers = {}) {
    nav.press(client, modifiers);
    nav.release(client, modifiers);
  }
  FCPoint viewAt() const { return FCPoint(state.view().left, state.view().top); }
};

const FCPoint kBackground(600, 500);

TEST(ChartNavigation, PressSelectsANodeUnlessCtrlAndTheBackgroundDropsTheCurrentNode) {
  Navigation n;
  n.overlays.showInfo(10, 10, FCString("info"), std::chrono::milliseconds(0));
  n.nav.press(n.at(*n.x), {});
  EXPECT_FALSE(n.overlays.info.visible());
  EXPECT_EQ(n.nav.mode(), NavigationMode::NodePressed);
  EXPECT_EQ(n.state.currentNode(), n.x);
  EXPECT_TRUE(n.x->has(kNodeCurrent));
  // Drawn on top: the end of its chart's list.
  EXPECT_EQ(n.state.chart()->subList.last(), n.x);
  n.nav.release(n.at(*n.x), {});
  EXPECT_EQ(n.nav.mode(), NavigationMode::Idle);

  // The edge band belongs to the node for a press.
  n.click(n.at(*n.y, 1, 1));
  EXPECT_EQ(n.state.currentNode(), n.y);
  n.click(n.at(*n.x), {.ctrl = true});
  EXPECT_EQ(n.state.currentNode(), n.y);

  n.nav.press(kBackground, {});
  EXPECT_EQ(n.nav.mode(), NavigationMode::BackgroundPressed);
  EXPECT_EQ(n.state.currentNode(), nullptr);
  EXPECT_FALSE(n.y->has(kNodeCurrent));
  n.nav.release(kBackground, {});

  // Without a chart a press does nothing but fade the box.
  n.state.setChart(nullptr);
  n.nav.press(kBackground, {});
  EXPECT_EQ(n.nav.mode(), NavigationMode::Idle);
}

TEST(ChartNavigation, DraggingFromANodeSelectsTheNodesItCrosses) {
  Navigation n;
  n.nav.press(n.at(*n.x), {});
  n.nav.drag(n.at(*n.y), {});
  EXPECT_EQ(n.state.currentNode(), n.y);
  EXPECT_EQ(n.viewAt(), FCPoint(0, 0));
  n.nav.release(n.at(*n.y), {});
  EXPECT_EQ(n.nav.mode(), NavigationMode::Idle);
}

TEST(ChartNavigation, DraggingTheBackgroundScrollsWithThePointerWithinTheExtent) {
  Navigation n;
  n.nav.press(kBackground, {});
  n.nav.drag(FCPoint(590, 495), {});  // starts the drag: no scroll yet
  EXPECT_EQ(n.nav.mode(), NavigationMode::ScrollDrag);
  EXPECT_EQ(n.viewAt(), FCPoint(0, 0));
  n.nav.drag(FCPoint(490, 445), {});
  EXPECT_EQ(n.viewAt(), FCPoint(100, 50));
  n.nav.drag(FCPoint(-5000, -5000), {});  // clamped at the extent's far corner
  EXPECT_EQ(n.viewAt(), FCPoint(796, 648));
  n.nav.release(FCPoint(-4990, -4900), {});  // the release scrolls a last time
  EXPECT_EQ(n.viewAt(), FCPoint(786, 548));
  EXPECT_EQ(n.nav.mode(), NavigationMode::Idle);
  n.nav.drag(FCPoint(0, 0), {});  // no button: nothing
  EXPECT_EQ(n.viewAt(), FCPoint(786, 548));

  n.nav.press(kBackground, {});
  n.nav.drag(FCPoint(0, 0), {});
  n.nav.release(FCPoint(5000, 5000), {});
  EXPECT_EQ(n.viewAt(), FCPoint(0, 0));
}

TEST(ChartNavigation, WheelScrollsOneNodeHeightPerNotch) {
  Navigation n;
  struct Case {
    int32_t notches;
    bool moved;
    FCPoint view;
  };
  const Case cases[] = {
      {1, true, {0, 48}},  {2, true, {0, 144}},   {-1, true, {0, 96}},  {-5, true, {0, 0}},
      {-1, false, {0, 0}}, {100, true, {0, 648}}, {1, false, {0, 648}}, {0, false, {0, 648}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(n.nav.wheel(c.notches), c.moved) << c.notches;
    EXPECT_EQ(n.viewAt(), c.view) << c.notches;
  }
}

TEST(ChartNavigation, DoubleClickEntersASceneAndTheStartNodeReturns) {
  Navigation n;
  n.state.scrollBy(50, 30);
  // The start scene, the background: nothing.
  n.nav.doubleClick(n.at(*chartStartNode(*n.state.chart()), 40, 40), {});
  n.nav.doubleClick(kBackground, {});
  EXPECT_EQ(n.state.chart(), n.session.nodes().root());

  n.nav.doubleClick(n.at(*n.x), {});
  EXPECT_EQ(n.nav.mode(), NavigationMode::Idle);
  EXPECT_EQ(n.state.chart(), n.x);
  EXPECT_EQ(n.session.shownScene(), n.x);
  EXPECT_EQ(n.viewAt(), FCPoint(0, 0));
  // A plain command's dialog comes with editing: nothing.
  n.nav.doubleClick(n.at(*n.plain), {});
  EXPECT_EQ(n.state.chart(), n.x);

  n.nav.doubleClick(n.at(*chartStartNode(*n.x)), {});
  EXPECT_EQ(n.state.chart(), n.session.nodes().root());
  EXPECT_EQ(n.session.shownScene(), nullptr);
  EXPECT_TRUE(n.prompter.asked().empty());
}

TEST(ChartNavigation, ASceneMoveJumpsToItsSceneWithTheStartNodeSelected) {
  Navigation n;
  n.nav.doubleClick(n.at(*n.x), {});
  ASSERT_EQ(n.state.chart(), n.x);
  n.nav.doubleClick(n.at(*n.sceneMove), {});
  EXPECT_EQ(n.state.chart(), n.y);
  UxChartNode* start = chartStartNode(*n.y);  // made on the way in
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(n.state.currentNode(), start);

  // A scene move to a scene that does not exist stays.
  n.nav.doubleClick(n.at(*chartStartNode(*n.y)), {});
  n.nav.doubleClick(n.at(*n.x), {});
  n.sceneMove->command->params = FCString("nowhere,*,0");
  n.nav.doubleClick(n.at(*n.sceneMove), {});
  EXPECT_EQ(n.state.chart(), n.x);
}

TEST(ChartNavigation, EnterActsOnTheCurrentNodeAsADoubleClickWould) {
  Navigation n;
  n.nav.enterKey();  // no current node
  EXPECT_EQ(n.state.chart(), n.session.nodes().root());
  n.click(n.at(*n.x));
  n.nav.enterKey();
  EXPECT_EQ(n.state.chart(), n.x);
  ASSERT_TRUE(n.nav.selectNode(*chartStartNode(*n.x), true, false));
  n.nav.enterKey();
  EXPECT_EQ(n.state.chart(), n.session.nodes().root());
}

TEST(ChartNavigation, HoverShowsTheHandInsideTheEdgeBandOnly) {
  Navigation n;
  n.x->explain = FCString("about X");
  EXPECT_TRUE(n.nav.hover(n.at(*n.x), false));
  EXPECT_EQ(n.overlays.popups.commentNode(), n.x->nodeId);
  EXPECT_FALSE(n.nav.hover(n.at(*n.x, 3, 3), false));  // in the 8-pixel band
  EXPECT_FALSE(n.nav.hover(kBackground, false));
  EXPECT_FALSE(n.overlays.popups.commentShown());
  // During a gesture hover is left alone.
  n.nav.press(kBackground, {});
  EXPECT_FALSE(n.nav.hover(n.at(*n.x), false));
  EXPECT_FALSE(n.overlays.popups.commentShown());
}

TEST(ChartNavigation, SelectingAppliesTheProjectsOptions) {
  struct Case {
    const char* what;
    uint32_t options;
    bool otherDimmed;    // same-kind emphasis
    bool otherWarned;    // the error checks: the lone W is isolated
    bool pressedWarned;  // pair marking (or the pair check): P has no partner
  };
  const Case cases[] = {
      {"none", 0, false, false, false},
      {"same kind", kOptionSameKindEmphasis, true, false, false},
      {"check", kOptionCheckOnSelect, false, true, true},
      {"pair", kOptionPairEmphasis, false, false, true},
  };
  for (const Case& c : cases) {
    Navigation n;
    TinyChart chart(n.session.nodes(), "S=start P=230:1 W=13 S>P");
    n.state.setChart(&chart.chart());
    n.session.settings().optionBits = c.options;
    n.click(n.at(chart["P"]));
    EXPECT_EQ(n.state.currentNode(), &chart["P"]) << c.what;
    EXPECT_EQ((chart["W"].flags & kFlagDimmed) != 0, c.otherDimmed) << c.what;
    EXPECT_EQ((chart["W"].flags & kFlagWarning) != 0, c.otherWarned) << c.what;
    EXPECT_EQ((chart["P"].flags & kFlagWarning) != 0, c.pressedWarned) << c.what;
  }
}

}  // namespace

}  // namespace yumetsu
