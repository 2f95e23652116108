// The first-step guide: its conversation and the initial chart it draws from the start node.

#include <gtest/gtest.h>

#include "core/message_catalog.h"
#include "core/testing/scripted_prompter.h"
#include "production/first_step_guide.h"
#include "production/tests/production_fixture.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/command_record.h"
#include "scenario/project_session.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// Members are built in declaration order: the session needs the prompter, and the context needs
// session, prompter and view. The constructor names the project "game1", which the composed guide
// messages embed, and shows the root chart.
struct Guide {
  ScriptedPrompter prompter;
  ProjectSession session{prompter};
  ChartViewPort view;
  ChartEditContext context{session, prompter, view};
  Guide() {
    session.startEmpty();
    session.settings().name = "game1";
    view.showChart(session.nodes().root());
  }
  // The start node is the root's first child; chart positions are checked as offsets from its
  // rectangle.
  UxChartNode* start() const { return session.nodes().root()->subList.first(); }
};

// Each entry of oNode is an arrow whose first oNode is the target, so this lists the captions the
// node points to, in order.
std::vector<std::string> targetsOf(const UxChartNode& node) {
  std::vector<std::string> out;
  for (UxChartNode* arrow : node.oNode) out.push_back(utf8(arrow->oNode.first()->caption));
  return out;
}

std::vector<int32_t> commandCodes(const UxChartNode& scene) {
  std::vector<int32_t> codes;
  for (UxChartNode* child : scene.subList)
    if (child->isCommand()) codes.push_back(child->has(kNodeStart) ? -1 : child->commandCode());
  return codes;
}

TEST(FirstStepGuide, InitialChartFromTheStartNode) {
  Guide g;
  const FCRect start = g.start()->rect;
  std::optional<InitialChart> chart = buildInitialChart(g.context);
  ASSERT_TRUE(chart);
  struct Expected {
    UxChartNode* node;
    int32_t dx, dy;
    const char* caption;
    const char* explain;
  };
  // The title is expected 128 pixels right of start, the end 256 pixels right, and scene1, scene2
  // and the link 64, 128 and 192 pixels below the title's column.
  for (const Expected& e : {Expected{chart->title, 128, 0, "title", "title"},
                            Expected{chart->end, 256, 0, "終了", "終了"},
                            Expected{chart->scene1, 128, 64, "scene001", "シーン１"},
                            Expected{chart->scene2, 128, 128, "scene002", "シーン２"},
                            Expected{chart->titleLink, 128, 192, "title", ""}}) {
    EXPECT_EQ(e.node->rect.left, start.left + e.dx) << e.caption;
    EXPECT_EQ(e.node->rect.top, start.top + e.dy) << e.caption;
    EXPECT_EQ(utf8(e.node->caption), e.caption);
    EXPECT_EQ(utf8(e.node->explain), e.explain);
  }
  EXPECT_TRUE(chart->title->has(kNodeMultiLink));
  EXPECT_TRUE(chart->titleLink->has(kNodeLink));
  EXPECT_EQ(targetsOf(*g.start()), (std::vector<std::string>{"title"}));
  EXPECT_EQ(targetsOf(*chart->title), (std::vector<std::string>{"終了", "scene001"}));
  EXPECT_EQ(targetsOf(*chart->scene1), (std::vector<std::string>{"scene002"}));
  EXPECT_EQ(targetsOf(*chart->scene2), (std::vector<std::string>{"title"}));

  // The command charts were made once: the title template (layout, title screen), and the
  // scene moves of the two scenes; "終了" and the link node have none.
  EXPECT_EQ(commandCodes(*chart->title), (std::vector<int32_t>{-1, 220, 232}));
  EXPECT_EQ(commandCodes(*chart->scene1), (std::vector<int32_t>{-1, 17}));
  EXPECT_EQ(commandCodes(*chart->scene2), (std::vector<int32_t>{-1, 17}));
  EXPECT_TRUE(chart->end->subList.empty());
  EXPECT_TRUE(chart->titleLink->subList.empty());
  EXPECT_EQ(g.view.shownChart(), g.session.nodes().root());
  // Building the chart directly asks the user nothing.
  EXPECT_TRUE(g.prompter.asked().empty());
}

TEST(FirstStepGuide, Conversation) {
  struct Case {
    std::vector<int> answers;  // one per box shown
    GuideEnd end;
    std::vector<int> shown;  // message numbers of group 2, in order
  };
  // The third box decides the path. No shows message 13 and ends without a chart. Yes shows 14,
  // where No keeps only the chart, and Yes continues to 15 and 16 for the tutorial.
  const Case cases[] = {
      {{kAnswerOk, kAnswerOk, kAnswerNo, kAnswerOk}, GuideEnd::NoChart, {10, 11, 12, 13}},
      {{kAnswerOk, kAnswerOk, kAnswerYes, kAnswerNo}, GuideEnd::ChartOnly, {10, 11, 12, 14}},
      {{kAnswerOk, kAnswerOk, kAnswerYes, kAnswerYes, kAnswerOk, kAnswerOk},
       GuideEnd::Tutorial,
       {10, 11, 12, 14, 15, 16}},
  };
  for (const Case& c : cases) {
    Guide g;
    // One scripted answer is queued per expected box, and scriptUsedUp later proves that no box
    // was skipped.
    for (int answer : c.answers) g.prompter.script({answer});
    int themes = 0;
    EXPECT_EQ(runFirstStepGuide(g.context, GuideHooks{[&] { ++themes; }}), c.end);
    // The theme hook runs exactly once on every path, including the one that draws no chart.
    EXPECT_EQ(themes, 1);
    ASSERT_EQ(g.prompter.asked().size(), c.shown.size());
    for (size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_EQ(g.prompter.asked()[i].text, composeMessage(2, c.shown[i], "game1").text.str()) << i;
    EXPECT_TRUE(g.prompter.scriptUsedUp());
    int scenes = 0;
    for (UxChartNode* child : g.session.nodes().root()->subList) scenes += child->isScene();
    // NoChart leaves the single scene of a fresh project; both other endings add the built chart's
    // nodes, giving six.
    EXPECT_EQ(scenes, c.end == GuideEnd::NoChart ? 1 : 6);
    if (c.end == GuideEnd::Tutorial) {
      EXPECT_EQ(utf8(g.view.shownChart()->caption), "scene001");
    }
  }
}

}  // namespace

}  // namespace yumetsu
