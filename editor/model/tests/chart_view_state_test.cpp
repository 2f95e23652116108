// The chart view's state: extent, scrolling and its clamp, bringing nodes into view, the
// current node, damage, the overview's geometry and the placement rules.

#include "editor/model/chart_view_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "scenario/ux_node_manager.h"

namespace yumetsu {

// Rectangles print as their edges in failures.
void PrintTo(const FCRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
void PrintTo(const FCPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

namespace {

std::vector<FCRect> rects(std::initializer_list<FCRect> list) { return list; }

// A command chart of 96 × 48 boxes: near at the origin, middle inside an 800 × 600 view, right
// beyond its right edge and far at the bottom right, which makes the extent (0, 0, 1596, 1048).
// near → middle is linked by an arrow.
struct FixtureChart {
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& scene = *root->createChild(200, 16, NODE_SCENE);
  UxChartNode& near = *scene.createChild(16, 16, NODE_COMMAND);
  UxChartNode& middle = *scene.createChild(600, 400, NODE_COMMAND);
  UxChartNode& right = *scene.createChild(900, 300, NODE_COMMAND);
  UxChartNode& far = *scene.createChild(1500, 1000, NODE_COMMAND);
  UxChartNode* arrow = nullptr;
  ChartViewState state;

  FixtureChart() {
    near.connect(&middle);
    arrow = near.oNode.first();
    state.resize(800, 600);
    state.setChart(&scene);
    (void)state.takeDamage();
  }
  FCPoint viewAt() const { return FCPoint(state.view().left, state.view().top); }
};

TEST(ChartViewState, ExtentIsTheChartAndTheViewSizeAndGrowsWithPlacedNodes) {
  ChartViewState blank;
  EXPECT_EQ(blank.extent(), FCRect(0, 0, 1024, 768));
  EXPECT_EQ(blank.view(), FCRect(0, 0, 1, 1));

  FixtureChart f;
  EXPECT_EQ(f.state.extent(), FCRect(0, 0, 1596, 1048));
  f.state.placeNode(f.far, 1700, 1100);
  EXPECT_EQ(f.state.extent(), FCRect(0, 0, 1796, 1148));
  f.state.setChart(nullptr);
  EXPECT_EQ(f.state.extent(), FCRect(0, 0, 1024, 768));

  // An empty chart reaches exactly as far as the view: nothing to scroll, no overview.
  UxChartNode& empty = *f.root->createChild(400, 16, NODE_SCENE);
  f.state.setChart(&empty);
  EXPECT_EQ(f.state.extent(), FCRect(0, 0, 800, 600));
  EXPECT_FALSE(f.state.scrollBy(50, 50));
  EXPECT_FALSE(f.state.overview().shown);
}

TEST(ChartViewState, SetChartDropsSelectionAndCurrentAndMovesTheChartsView) {
  FixtureChart f;
  f.state.select(f.middle);
  f.state.selectNode(&f.near, false, false);
  auto* window = reinterpret_cast<UxChartView*>(&f.manager);  // only its address is kept
  ChartViewState shown(window);
  shown.setChart(&f.scene);
  EXPECT_EQ(f.scene.chartView(), window);

  f.state.setChart(f.root);
  EXPECT_EQ(f.state.chart(), f.root);
  EXPECT_EQ(f.state.currentNode(), nullptr);
  EXPECT_TRUE(f.state.selection().empty());
  EXPECT_FALSE(f.near.has(kNodeCurrent));
  EXPECT_FALSE(f.middle.has(kNodeSelected));
  EXPECT_EQ(f.state.damage(), rects({f.state.view()}));

  shown.setChart(f.root);
  EXPECT_EQ(f.scene.chartView(), nullptr);
  EXPECT_EQ(f.root->chartView(), window);
}

TEST(ChartViewState, ScrollingStaysInsideTheExtent) {
  struct Case {
    FCPoint start, by, expected;
  };
  const Case cases[] = {
      {{0, 0}, {100, 50}, {100, 50}},      {{0, 0}, {-10, -10}, {0, 0}},
      {{0, 0}, {5000, 5000}, {796, 448}},  // extent.right - 800, extent.bottom - 600
      {{300, 200}, {-400, 100}, {0, 300}}, {{0, 0}, {INT32_MAX, INT32_MIN}, {796, 0}},
  };
  for (const Case& c : cases) {
    FixtureChart f;
    f.state.scrollBy(c.start.x, c.start.y);
    (void)f.state.takeDamage();
    (void)f.state.takeScroll();
    const FCPoint before = f.viewAt();
    const bool moved = f.state.scrollBy(c.by.x, c.by.y);
    EXPECT_EQ(f.viewAt(), c.expected) << c.by.x << "," << c.by.y;
    EXPECT_EQ(f.state.view().width(), 800);
    EXPECT_EQ(moved, !(before == c.expected));
    EXPECT_EQ(f.state.takeScroll(), FCPoint(c.expected.x - before.x, c.expected.y - before.y));
    EXPECT_EQ(f.state.damage().empty(), !moved);
  }

  // A view larger than the extent stays at the origin; resizing keeps the location.
  FixtureChart f;
  f.state.scrollBy(100, 100);
  EXPECT_TRUE(f.state.resize(2000, 1200));
  EXPECT_EQ(f.state.view(), FCRect(100, 100, 2100, 1300));
  EXPECT_FALSE(f.state.resize(2000, 1200));
  EXPECT_FALSE(f.state.resize(0, 0));  // minimised
  f.state.scrollBy(1, 1);
  EXPECT_EQ(f.viewAt(), FCPoint(0, 0));
  f.state.resize(800, 600);
  f.state.scrollBy(30, 40);
  EXPECT_TRUE(f.state.scrollTo0());
  EXPECT_EQ(f.state.view(), FCRect(0, 0, 800, 600));
}

TEST(ChartViewState, AScrollIsRecordedAsAMoveWithTheStripsItExposed) {
  FixtureChart f;  // the view is (0, 0)-(800, 600)
  ASSERT_TRUE(f.state.scrollBy(30, 0));
  EXPECT_EQ(f.state.damage(), rects({FCRect(800, 0, 830, 600)}));
  ASSERT_TRUE(f.state.scrollBy(-10, 20));  // the view is (20, 20)-(820, 620)
  EXPECT_EQ(f.state.takeScroll(), FCPoint(20, 20));
  EXPECT_EQ(f.state.takeScroll(), FCPoint(0, 0));
  EXPECT_EQ(f.state.takeDamage(),
            rects({FCRect(800, 0, 830, 600), FCRect(20, 20, 30, 620), FCRect(20, 600, 820, 620)}));

  // After a whole-view damage nothing is moved: the whole new view is repainted.
  f.state.redrawAll();
  ASSERT_TRUE(f.state.scrollBy(5, 5));
  EXPECT_EQ(f.state.takeScroll(), FCPoint(0, 0));
  EXPECT_EQ(f.state.takeDamage(), rects({f.state.view()}));

  // Moves that add up to a view's width leave nothing to move.
  f.state.resize(400, 300);
  (void)f.state.takeDamage();
  ASSERT_TRUE(f.state.scrollBy(250, 0));
  ASSERT_TRUE(f.state.scrollBy(200, 0));
  EXPECT_EQ(f.state.takeScroll(), FCPoint(0, 0));
  EXPECT_EQ(f.state.takeDamage(), rects({f.state.view()}));
  EXPECT_TRUE(f.state.scrollTo0());
  EXPECT_EQ(f.state.takeDamage(), rects({f.state.view()}));
}

TEST(ChartViewState, EnsureVisibleScrollsByTheLeastAmountOrCentres) {
  enum Which { Near, Middle, Right, Far };
  struct Case {
    const char* what;
    FCPoint start;
    Which node;
    bool centre;
    FCPoint expected;
  };
  // near is (16, 16)-(112, 64), middle (600, 400)-(696, 448), right (900, 300)-(996, 348),
  // far (1500, 1000)-(1596, 1048).
  const Case cases[] = {
      {"inside: no scroll", {0, 0}, Middle, false, {0, 0}},
      {"out on the right", {0, 0}, Right, false, {196, 0}},
      {"out at the bottom", {796, 0}, Far, false, {796, 448}},
      {"left of and above the view", {700, 400}, Near, false, {16, 16}},
      {"centred", {0, 0}, Middle, true, {248, 124}},
      {"centring clamped at the origin", {300, 300}, Near, true, {0, 0}},
  };
  for (const Case& c : cases) {
    FixtureChart f;
    UxChartNode* nodes[] = {&f.near, &f.middle, &f.right, &f.far};
    f.state.scrollBy(c.start.x, c.start.y);
    const FCPoint before = f.viewAt();
    EXPECT_EQ(f.state.ensureVisible(*nodes[c.node], c.centre), !(before == c.expected)) << c.what;
    EXPECT_EQ(f.viewAt(), c.expected) << c.what;
  }
}

TEST(ChartViewState, SelectNodeMovesTheCurrentBitAndPutsTheNodeLast) {
  FixtureChart f;
  ASSERT_TRUE(f.state.selectNode(&f.near, true, false));
  EXPECT_EQ(f.scene.subList.last(), &f.near);
  EXPECT_TRUE(f.near.has(kNodeCurrent));
  EXPECT_EQ(f.state.takeDamage(), rects({f.near.rect}));  // visible already: repainted

  const int count = f.scene.subList.count();
  ASSERT_TRUE(f.state.selectNode(&f.middle, false, false));
  EXPECT_EQ(f.scene.subList.count(), count);
  EXPECT_EQ(f.scene.subList.last(), &f.middle);
  EXPECT_EQ(f.scene.subList.at(count - 2), &f.near);
  EXPECT_FALSE(f.near.has(kNodeCurrent));
  EXPECT_TRUE(f.middle.has(kNodeCurrent));
  EXPECT_EQ(f.state.takeDamage(), rects({f.near.rect}));  // the old one; repaint not asked

  EXPECT_FALSE(f.state.selectNode(f.arrow, true, false));
  EXPECT_EQ(f.state.currentNode(), &f.middle);
  EXPECT_FALSE(f.arrow->has(kNodeCurrent));

  ASSERT_TRUE(f.state.selectNode(&f.far, true, false));  // scrolls: the strips it exposed
  EXPECT_EQ(f.viewAt(), FCPoint(796, 448));
  EXPECT_EQ(f.state.takeScroll(), FCPoint(796, 448));
  EXPECT_EQ(f.state.takeDamage(),
            rects({f.middle.rect, FCRect(800, 448, 1596, 1048), FCRect(796, 600, 1596, 1048)}));

  f.state.selectNode(nullptr, true, false);
  EXPECT_EQ(f.state.currentNode(), nullptr);
  EXPECT_FALSE(f.far.has(kNodeCurrent));
}

TEST(ChartViewState, DamageIsTheVisiblePartOfWhatChanged) {
  FixtureChart f;
  f.state.scrollBy(150, 0);  // the view is (150, 0)-(950, 600)
  (void)f.state.takeDamage();
  ChartViewPort& port = f.state;
  port.repaint(f.middle);
  port.repaint(f.right);  // (900, 300)-(996, 348) sticks out on the right
  port.repaint(f.far);    // not visible
  EXPECT_EQ(f.state.takeDamage(), rects({f.middle.rect, FCRect(900, 300, 950, 348)}));
  EXPECT_TRUE(f.state.damage().empty());

  // Moving a node repaints it and its arrow where they were and where they are.
  f.state.scrollTo0();
  (void)f.state.takeDamage();
  const FCRect oldNode = f.middle.rect;
  const FCRect oldArrow = f.arrow->rect;
  port.placeNode(f.middle, 300, 200);
  EXPECT_EQ(f.middle.rect, FCRect(300, 200, 396, 248));
  EXPECT_EQ(f.state.takeDamage(), rects({oldNode, oldArrow, f.middle.rect, f.arrow->rect}));

  port.repaint(f.near);
  port.redraw();
  port.repaint(f.middle);
  EXPECT_EQ(f.state.takeDamage(), rects({f.state.view()}));
}

TEST(ChartViewState, OverviewScalesTheLongerSideIntoTheBox) {
  FixtureChart f;
  // Extent 1596 × 1048, scale 128 / 1596.
  OverviewGeometry o = f.state.overview();
  ASSERT_TRUE(o.shown);
  EXPECT_EQ(o.chartArea, FCRect(8, 8, 136, 92));
  EXPECT_EQ(o.frame, FCRect(8, 8, 72, 56));
  f.state.scrollBy(5000, 5000);
  EXPECT_EQ(f.state.overview().frame, FCRect(71, 43, 136, 92));

  // A tall chart: its height fills the box.
  f.state.placeNode(f.far, 0, 3000);
  f.state.scrollTo0();
  o = f.state.overview();
  EXPECT_EQ(o.chartArea, FCRect(8, 8, 8 + 1596 * 128 / 3048, 136));
  EXPECT_EQ(o.frame, FCRect(8, 8, 8 + 800 * 128 / 3048, 8 + 600 * 128 / 3048));

  // Hidden as soon as the view holds the whole extent.
  f.state.resize(1596, 3048);
  EXPECT_FALSE(f.state.overview().shown);
}

TEST(ChartViewState, PlacementClampsAndSnapsToTheGrid) {
  struct Case {
    FCPoint asked, free, grid;
  };
  const Case cases[] = {
      {{37, 50}, {37, 50}, {32, 48}},
      {{-5, 20}, {0, 20}, {0, 16}},
      {{-40, -1}, {0, 0}, {0, 0}},
      {{48, 15}, {48, 15}, {48, 0}},
  };
  ChartViewState state;
  for (const Case& c : cases) {
    state.setPlacementGrid(false);
    EXPECT_EQ(state.placement(c.asked), c.free);
    state.setPlacementGrid(true);
    EXPECT_EQ(state.snap(c.asked), c.grid);
  }

  FixtureChart f;
  f.state.setPlacementGrid(true);
  f.state.placeNode(f.middle, -7, 37);
  EXPECT_EQ(f.middle.rect, FCRect(0, 32, 96, 80));
}

TEST(ChartViewState, EdgeWidthIsTakenOnlyWithinHalfTheSmallerSideLessFour) {
  ChartViewState state;
  const PictureSize box{96, 48};
  EXPECT_EQ(state.edgeWidth(), 8);
  EXPECT_FALSE(state.setEdgeWidth(-1, box));
  EXPECT_FALSE(state.setEdgeWidth(21, box));
  EXPECT_EQ(state.edgeWidth(), 8);
  EXPECT_TRUE(state.setEdgeWidth(20, box));
  EXPECT_EQ(state.edgeWidth(), 20);
  EXPECT_TRUE(state.setEdgeWidth(0, box));
  EXPECT_EQ(state.edgeWidth(), 0);
}

}  // namespace

}  // namespace yumetsu
