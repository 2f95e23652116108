// The chart view's overlays: fades through the clock, the information box kept inside the
// client, the tip's timer, the status panel's layout, the node popups' placement and the
// button bar's hit test.

#include "editor/model/chart_overlays.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/testing/fake_clock.h"
#include "scenario/command_codes.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

void PrintTo(const FCRect& r, std::ostream* out);

namespace {

using std::chrono::milliseconds;

FCPoint topLeft(const FCRect& r) { return FCPoint(r.left, r.top); }

// Overlays of an 800 × 600 client.
struct Overlays {
  FakeClock clock;
  ChartOverlays overlays{clock};
  Overlays() { overlays.resize({800, 600}); }
};

TEST(ChartOverlays, InformationBoxFadesInAndOutOverItsTimes) {
  Overlays o;
  InfoBox& info = o.overlays.info;
  EXPECT_FALSE(info.visible());
  EXPECT_EQ(info.opacity(), 0);

  o.overlays.showInfo(10, 10, "hello");
  EXPECT_TRUE(info.visible());
  EXPECT_EQ(info.text(), "hello");
  EXPECT_EQ(info.opacity(), 0);
  o.clock.advance(milliseconds(150));
  EXPECT_EQ(info.opacity(), 127);
  o.clock.advance(milliseconds(150));
  EXPECT_EQ(info.opacity(), 255);

  // Hidden half-way and shown again: the fade turns where it stands, it does not jump.
  info.hide(true);
  EXPECT_FALSE(info.visible());
  o.clock.advance(milliseconds(150));
  EXPECT_EQ(info.opacity(), 128);
  o.overlays.showInfo(10, 10, "again");
  EXPECT_EQ(info.opacity(), 128);
  o.clock.advance(milliseconds(300));
  EXPECT_EQ(info.opacity(), 255);

  // Without fades (the selection count, a hide without fade) the change is at once.
  info.hide(false);
  EXPECT_EQ(info.opacity(), 0);
  o.overlays.showInfo(10, 10, "3 selected", milliseconds(0));
  EXPECT_EQ(info.opacity(), 255);
}

TEST(ChartOverlays, InformationBoxIsKeptInsideTheClient) {
  struct Case {
    int32_t x, y;
    FCPoint placed;
  };
  const Case cases[] = {
      {100, 100, {100, 100}},  // inside: as asked
      {700, 10, {400, 10}},    // near the right edge
      {10, 590, {10, 450}},    // near the bottom edge
      {-50, -20, {0, 0}},      // beyond the left and top edges
      {900, 900, {400, 450}},  // beyond the bottom-right corner
  };
  for (const Case& c : cases) {
    Overlays o;
    o.overlays.showInfo(c.x, c.y, "t");
    EXPECT_EQ(topLeft(o.overlays.info.bounds()), c.placed) << c.x << ", " << c.y;
    EXPECT_EQ(o.overlays.info.bounds().width(), 400);
    EXPECT_EQ(o.overlays.info.bounds().height(), 150);
  }

  Overlays small;
  small.overlays.resize({300, 100});  // smaller than the box: at the client's corner
  small.overlays.showInfo(50, 50, "t");
  EXPECT_EQ(topLeft(small.overlays.info.bounds()), FCPoint(0, 0));

  Overlays centred;
  centred.overlays.showInfoCentred("t");
  EXPECT_EQ(topLeft(centred.overlays.info.bounds()), FCPoint(200, 225));
}

TEST(ChartOverlays, InformationBoxAtANodeIsLeftAndBelowItInClientPixels) {
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& node = *root->createChild(600, 400, NODE_SCENE);
  UxChartNode& nearLeft = *root->createChild(120, 16, NODE_SCENE);
  const FCRect view(100, 50, 900, 650);

  Overlays o;
  o.overlays.showInfoAtNode(node, view, "t");
  EXPECT_EQ(topLeft(o.overlays.info.bounds()), FCPoint(600 - 100 - 128, 400 - 50 + 64));
  o.overlays.showInfoAtNode(nearLeft, view, "t");
  EXPECT_EQ(topLeft(o.overlays.info.bounds()), FCPoint(0, 16 - 50 + 64));
}

TEST(ChartOverlays, TipStaysForItsDisplayTimeThenFadesOut) {
  Overlays o;
  TipPopup& tip = o.overlays.tip;
  o.overlays.showTip(30, 40, "first", milliseconds(2000));
  EXPECT_EQ(tip.bounds(), FCRect(30, 40, 430, 120));
  EXPECT_EQ(tip.opacity(), 255);
  EXPECT_TRUE(tip.timerRunning());

  o.clock.advance(milliseconds(1500));
  EXPECT_FALSE(tip.checkTimer());
  // A second tip while the first is shown: moved, text replaced, timer started anew.
  o.overlays.showTip(200, 300, "second", milliseconds(2000));
  EXPECT_EQ(tip.text(), "second");
  EXPECT_EQ(topLeft(tip.bounds()), FCPoint(200, 300));
  o.clock.advance(milliseconds(1999));
  EXPECT_FALSE(tip.checkTimer());
  EXPECT_EQ(tip.opacity(), 255);

  o.clock.advance(milliseconds(1));
  EXPECT_TRUE(tip.checkTimer());
  EXPECT_FALSE(tip.timerRunning());
  EXPECT_FALSE(tip.checkTimer());  // a stopped timer fires once
  o.clock.advance(milliseconds(150));
  EXPECT_EQ(tip.opacity(), 128);
  o.clock.advance(milliseconds(150));
  EXPECT_EQ(tip.opacity(), 0);
}

TEST(ChartOverlays, StatusPanelGeometryFollowsTheClientWidth) {
  struct Case {
    int32_t clientWidth;
    int32_t panelWidth;
  };
  // max(128, width - 280) - 8
  const Case cases[] = {{1000, 712}, {408, 120}, {300, 120}, {0, 120}};
  for (const Case& c : cases) {
    StatusPanel panel;
    panel.resize({c.clientWidth, 600});
    EXPECT_EQ(panel.bounds(), FCRect(144, 12, 144 + c.panelWidth, 66)) << c.clientWidth;
  }
}

TEST(ChartOverlays, StatusTextIsLaidOutOnlyWhenTextOrWidthChanges) {
  Overlays o;
  StatusPanel& status = o.overlays.status;
  EXPECT_FALSE(status.created());
  o.overlays.resize({900, 600});  // no panel yet: nothing to lay out
  EXPECT_EQ(status.layoutCount(), 0u);

  EXPECT_TRUE(o.overlays.setStatus(""));  // the first text creates the panel, even empty
  EXPECT_TRUE(status.created());
  EXPECT_EQ(status.layoutCount(), 1u);
  EXPECT_TRUE(o.overlays.setStatus("12 nodes"));
  EXPECT_FALSE(o.overlays.setStatus("12 nodes"));
  EXPECT_EQ(status.layoutCount(), 2u);
  EXPECT_EQ(status.text(), "12 nodes");

  o.overlays.resize({900, 700});  // same width
  EXPECT_EQ(status.layoutCount(), 2u);
  o.overlays.resize({1000, 700});
  EXPECT_EQ(status.layoutCount(), 3u);
  o.overlays.resize({300, 700});
  o.overlays.resize({350, 700});  // both at the 128-pixel floor: the panel did not change
  EXPECT_EQ(status.layoutCount(), 4u);
}

// A scene chart seen through a view at (100, 50): a layout command with an explanation, a
// plain command without one, both 96 × 48.
struct HoverChart {
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& scene = *root->createChild(16, 16, NODE_SCENE);
  UxChartNode& layout = *scene.createCommandChild(400, 300, CMD_LAYOUT, FCString("bg,1,2"));
  UxChartNode& plain = *scene.createChild(700, 300, NODE_COMMAND);
  const FCRect view{100, 50, 900, 650};
  FakeClock clock;
  ChartOverlays overlays{clock};

  HoverChart() {
    layout.explain = "opening layout";
    overlays.resize({800, 600});
  }
  // The pointer at chart point (x, y).
  HoverResult hoverAt(int32_t x, int32_t y, const UxChartNode* node, bool thumbnails = true) {
    return overlays.hover(FCPoint(x - view.left, y - view.top), node, view, thumbnails);
  }
};

TEST(ChartOverlays, CommentPopupGoesUnderTheNodeAndOnlyWithText) {
  HoverChart h;
  NodePopups& popups = h.overlays.popups;
  HoverResult result = h.hoverAt(410, 310, &h.layout);
  EXPECT_TRUE(result.overNode);
  EXPECT_TRUE(result.changed);
  ASSERT_TRUE(popups.commentShown());
  EXPECT_EQ(popups.commentText(), "opening layout");
  EXPECT_EQ(popups.commentBounds(), FCRect(300, 302, 700, 402));  // (400-100, 348-50+4)

  EXPECT_TRUE(h.hoverAt(710, 310, &h.plain).changed);
  EXPECT_FALSE(popups.commentShown());

  h.hoverAt(410, 310, &h.layout);
  result = h.hoverAt(10, 10, nullptr);
  EXPECT_FALSE(result.overNode);
  EXPECT_TRUE(result.changed);
  EXPECT_FALSE(popups.commentShown());
  EXPECT_FALSE(popups.thumbnailShown());
  EXPECT_FALSE(h.hoverAt(20, 20, nullptr).changed);
}

TEST(ChartOverlays, ThumbnailPopupSideFollowsThePointerAndStaysWhileOverTheSameNode) {
  HoverChart h;
  NodePopups& popups = h.overlays.popups;
  // Left of the centre (448): right of the node at node.right + 4, node.top - 8.
  h.hoverAt(420, 320, &h.layout);
  ASSERT_TRUE(popups.thumbnailShown());
  EXPECT_EQ(popups.thumbnailBounds(), FCRect(400, 242, 544, 370));  // (500-100, 292-50)
  // Moving within the node rebuilds nothing.
  EXPECT_FALSE(h.hoverAt(480, 320, &h.layout).changed);
  EXPECT_EQ(popups.thumbnailBounds().left, 400);

  // Entering at the centre or right of it: left of the node at node.left - 148.
  h.hoverAt(10, 10, nullptr);
  h.hoverAt(448, 320, &h.layout);
  EXPECT_EQ(popups.thumbnailBounds(), FCRect(152, 242, 296, 370));  // (252-100, 292-50)

  // Only layout commands have one, and only with thumbnails on.
  h.hoverAt(710, 310, &h.plain);
  EXPECT_FALSE(popups.thumbnailShown());
  h.hoverAt(10, 10, nullptr);
  h.hoverAt(420, 320, &h.layout, false);
  EXPECT_FALSE(popups.thumbnailShown());
  EXPECT_TRUE(popups.commentShown());
}

TEST(ChartOverlays, ButtonBarHitsTheSixButtonsAndNotTheGaps) {
  ButtonBar bar;
  bar.resize({800, 600});
  EXPECT_EQ(bar.bounds(), FCRect(754, 8, 792, 228));
  struct Case {
    FCPoint point;
    int32_t button;
  };
  // Offsets inside the bar: buttons at 0, 42, 76, 110, 152, 186, each 34 high.
  const Case cases[] = {
      {{754, 8 + 0}, 0},   {{791, 8 + 33}, 0},   {{760, 8 + 34}, -1}, {{760, 8 + 41}, -1},
      {{760, 8 + 42}, 1},  {{760, 8 + 75}, 1},   {{760, 8 + 76}, 2},  {{760, 8 + 110}, 3},
      {{760, 8 + 143}, 3}, {{760, 8 + 151}, -1}, {{760, 8 + 152}, 4}, {{760, 8 + 186}, 5},
      {{760, 8 + 219}, 5}, {{760, 8 + 220}, -1}, {{753, 20}, -1},     {{792, 20}, -1},
      {{760, 7}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar.buttonAt(c.point), c.button) << c.point.x << ", " << c.point.y;
  }
}

TEST(ChartOverlays, HoverOverTheButtonBarHighlightsAndStopsThere) {
  HoverChart h;
  // A node under the bar's pixels: the bar wins and the popups stay hidden.
  HoverResult result = h.overlays.hover(FCPoint(760, 60), &h.layout, h.view, true);
  EXPECT_TRUE(result.overButtonBar);
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(h.overlays.buttonBar.hovered(), 1);
  EXPECT_FALSE(h.overlays.popups.commentShown());
  EXPECT_FALSE(h.overlays.hover(FCPoint(770, 62), &h.layout, h.view, true).changed);

  // Leaving the bar clears the highlight.
  result = h.hoverAt(410, 310, &h.layout);
  EXPECT_FALSE(result.overButtonBar);
  EXPECT_EQ(h.overlays.buttonBar.hovered(), ButtonBar::kNone);
  EXPECT_TRUE(h.overlays.popups.commentShown());

  // A disabled bar neither highlights nor stops the move.
  h.overlays.buttonBarEnabled = false;
  h.hoverAt(10, 10, nullptr);
  result = h.overlays.hover(FCPoint(760, 60), &h.layout, h.view, true);
  EXPECT_FALSE(result.overButtonBar);
  EXPECT_EQ(h.overlays.buttonBar.hovered(), ButtonBar::kNone);
  EXPECT_TRUE(h.overlays.popups.commentShown());
}

}  // namespace
}  // namespace yumetsu
