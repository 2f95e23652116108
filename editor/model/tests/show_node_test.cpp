// Showing a node: the view goes to the node's chart (leaving a shown command chart first,
// entering the node's scene) and makes the node current without centring.

#include "editor/model/show_node.h"

#include <gtest/gtest.h>

#include "core/testing/fake_clock.h"
#include "core/testing/scripted_prompter.h"
#include "editor/model/chart_navigation.h"
#include "scenario/chart_walk.h"
#include "scenario/loomer_project.h"
#include "scenario/project_session.h"
#include "scenario/tests/tiny_chart.h"

namespace yumetsu {
namespace {

// The scene chart of an unnamed project in an 800 × 600 view: scenes X and Y, each with a
// command chart holding its start node and one plain command (X's at (1500, 1200), with another
// command further out at (3000, 3000) so that the chart reaches well beyond it).
struct Shown {
  ScriptedPrompter prompter;
  ProjectSession session{prompter};
  FakeClock clock;
  ChartViewState state;
  ChartOverlays overlays{clock};
  ChartEditContext context{session, prompter, state};
  ChartNavigation nav{state, overlays, context};
  UxChartNode* root = nullptr;
  UxChartNode* x = nullptr;
  UxChartNode* y = nullptr;
  UxChartNode* farInX = nullptr;
  UxChartNode* inY = nullptr;

  Shown() {
    session.startEmpty();
    session.settings().optionBits = 0;
    TinyChart scenes(session.nodes(), "S=start X=scene Y=scene X>Y", TinyChart::Kind::Scenes);
    root = &scenes.root();
    x = &scenes["X"];
    y = &scenes["Y"];
    x->createStartChild();
    farInX = x->createCommandChild(1500, 1200, 13, FCString());
    x->createCommandChild(3000, 3000, 13, FCString());
    y->createStartChild();
    inY = y->createCommandChild(200, 200, 13, FCString());
    state.resize(800, 600);
    state.setChart(root);
  }
  // The node is current in its own chart, the only one with the current bit there.
  void expectCurrentIn(UxChartNode& node, UxChartNode& chart) {
    EXPECT_EQ(state.chart(), &chart);
    EXPECT_EQ(state.currentNode(), &node);
    EXPECT_TRUE(node.has(kNodeCurrent));
    EXPECT_EQ(session.shownScene(), chart.isScene() ? &chart : nullptr);
  }
};

TEST(ShowNode, GoesToTheNodesChartFromWhereverTheViewIs) {
  Shown s;
  // From the scene chart into a scene's command chart.
  ASSERT_TRUE(showNode(s.nav, *s.inY));
  s.expectCurrentIn(*s.inY, *s.y);
  // From one command chart into another: left first, then entered.
  ASSERT_TRUE(showNode(s.nav, *s.farInX));
  s.expectCurrentIn(*s.farInX, *s.x);
  EXPECT_FALSE(s.inY->has(kNodeCurrent));
  // From a command chart back to a scene on the scene chart.
  ASSERT_TRUE(showNode(s.nav, *s.y));
  s.expectCurrentIn(*s.y, *s.root);
  // A node of the shown chart: selected there, the chart stays.
  ASSERT_TRUE(showNode(s.nav, *s.x));
  s.expectCurrentIn(*s.x, *s.root);
  EXPECT_TRUE(s.prompter.asked().empty());
}

TEST(ShowNode, ScrollsTheLeastWayWithoutCentring) {
  Shown s;
  ASSERT_TRUE(showNode(s.nav, *s.farInX));
  const FCRect& view = s.state.view();
  const FCRect& box = s.farInX->rect;
  // Just brought in: its right and bottom sides on the view's edges (centring would not).
  EXPECT_EQ(view.right, box.right);
  EXPECT_EQ(view.bottom, box.bottom);
}

TEST(ShowNode, RefusesTheRootAnArrowAndALeaveTheUserRefuses) {
  Shown s;
  EXPECT_FALSE(showNode(s.nav, *s.root));
  UxChartNode* arrow = nullptr;
  for (int i = 0; i < s.root->subList.count(); ++i)
    if (s.root->subList.at(i)->isArrow()) arrow = s.root->subList.at(i);
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(showNode(s.nav, *arrow));

  ASSERT_TRUE(showNode(s.nav, *s.inY));
  // Leaving Y's chart finds a loop; the user stays.
  s.context.hooks.writeSceneOnLeave = [&](UxChartNode&) { return s.inY; };
  s.prompter.script({kAnswerNo});
  EXPECT_FALSE(showNode(s.nav, *s.farInX));
  s.expectCurrentIn(*s.inY, *s.y);
}

}  // namespace
}  // namespace yumetsu
