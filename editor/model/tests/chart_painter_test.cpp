// The chart's drawing through a recording canvas: which nodes are drawn and in which order,
// the box picture of each node, its overlays, its colour bar and the arrows' ends.

#include "editor/model/chart_painter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editor/model/chart_view_state.h"
#include "editor/model/testing/recording_canvas.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {
namespace {

using Op = RecordingCanvas::Op;

// Command codes used as cases below: 50 opens a pair and 51 closes it, so both share one bar
// colour. 52 has no colour index. 74 is a command whose box carries a thumbnail.
constexpr int32_t kPlayMusic = 50, kStopMusic = 51, kPlayEnv = 52, kDraw = 74;

// A command chart: first (16, 16) → second (300, 16) by an arrow, and far at (1000, 1000).
struct CommandChart {
  // The manager owns every node, so the references below stay valid for the fixture's lifetime.
  // Members are built in declaration order, which is why root must come before scene and scene
  // before its children.
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& scene = *root->createChild(200, 16, NODE_SCENE);
  UxChartNode& first = *scene.createCommandChild(16, 16, CMD_MESSAGE, FCString());
  UxChartNode& second = *scene.createCommandChild(300, 16, CMD_MESSAGE, FCString());
  UxChartNode& far = *scene.createCommandChild(1000, 1000, CMD_MESSAGE, FCString());
  UxChartNode* arrow = nullptr;

  CommandChart() {
    first.connect(&second);
    // connect creates an arrow node as a sibling in scene's child list. It is taken from first's
    // outgoing list so the cases can reach its rectangles and style.
    arrow = first.oNode.first();
  }
  // Extra command nodes at (500, 500), outside every area used here. paintBox is given an explicit
  // origin, so their position does not matter. id defaults to -1.
  UxChartNode& command(int32_t code, int32_t id = -1) {
    return *scene.createCommandChild(500, 500, code, FCString(), id);
  }
};

// The nodes whose captions were drawn, in order.
std::vector<const UxChartNode*> boxesDrawn(const RecordingCanvas& canvas) {
  // A box counts as drawn when its caption call is recorded. Only boxes are collected: arrows
  // produce lines, not captions.
  std::vector<const UxChartNode*> out;
  for (const auto& call : canvas.only(Op::Caption)) out.push_back(call.node);
  return out;
}

TEST(ChartPainter, DrawsOnlyNodesMeetingTheAreaArrowsFirstThenBoxesInListOrder) {
  CommandChart c;
  // The arrow comes after both boxes in the child list, yet is drawn before them.
  ASSERT_EQ(c.scene.subList.last(), c.arrow);
  RecordingCanvas canvas;
  // The origin equals the area's corner, so chart and client coordinates coincide.
  paintChartArea(&c.scene, FCRect(0, 0, 800, 600), FCPoint(0, 0), canvas);

  // The sequence is clip to the area, fill the background, then the arrow's line before any
  // caption. This order holds even though the arrow is last in the list.
  ASSERT_GE(canvas.calls.size(), 4u);
  EXPECT_EQ(canvas.calls[0].op, Op::Clip);
  EXPECT_EQ(canvas.calls[0].area, FCRect(0, 0, 800, 600));
  EXPECT_EQ(canvas.calls[1].op, Op::Fill);
  EXPECT_EQ(canvas.calls[1].colour, kCommandChartBackground);
  EXPECT_EQ(canvas.calls[2].op, Op::Line);
  EXPECT_EQ(boxesDrawn(canvas), (std::vector<const UxChartNode*>{&c.first, &c.second}));

  // A part of the view scrolled to (200, 0): only what meets it, at client coordinates. The
  // arrow reaches into the area although its source box does not.
  RecordingCanvas part;
  // Chart area (250, 0)-(600, 100) minus the scroll (200, 0) gives the client area (50, 0)-(400,
  // 100). first, at (16, 16)-(112, 64), misses it.
  paintChartArea(&c.scene, FCRect(250, 0, 600, 100), FCPoint(200, 0), part);
  EXPECT_EQ(part.calls[0].area, FCRect(50, 0, 400, 100));
  EXPECT_EQ(part.calls[1].area, FCRect(50, 0, 400, 100));
  EXPECT_EQ(part.only(Op::Line).size(), 1u);
  EXPECT_EQ(boxesDrawn(part), (std::vector<const UxChartNode*>{&c.second}));
  // second's box (300, 16)-(396, 64) shifted by -200 on x is (100, 16)-(196, 64). The caption call
  // spans the whole box.
  EXPECT_EQ(part.only(Op::Caption)[0].area, FCRect(100, 16, 196, 64));

  // The scene chart and no chart are blue; no chart draws only its background.
  RecordingCanvas sceneChart, none;
  paintChartArea(c.root, FCRect(0, 0, 800, 600), FCPoint(0, 0), sceneChart);
  EXPECT_EQ(sceneChart.only(Op::Fill)[0].colour, kSceneChartBackground);
  EXPECT_EQ(boxesDrawn(sceneChart).back(), &c.scene);  // after the root's start scene
  // With no chart, only the clip and the fill are recorded.
  paintChartArea(nullptr, FCRect(0, 0, 800, 600), FCPoint(0, 0), none);
  ASSERT_EQ(none.calls.size(), 2u);
  EXPECT_EQ(none.calls[1].colour, kSceneChartBackground);
}

// paintDamage clips and paints each damage rectangle, then empties the state's damage.
TEST(ChartPainter, PaintsTheDamageOfTheViewStateAndTakesIt) {
  CommandChart c;
  ChartViewState state;
  state.resize(800, 600);
  state.setChart(&c.scene);
  (void)state.takeDamage();

  // far lies at (1000, 1000), beyond the 800 × 600 view, so it adds no rectangle.
  state.redrawNode(c.far);  // outside the view: no damage, nothing painted
  state.redrawNode(c.second);
  RecordingCanvas canvas;
  paintDamage(state, canvas);
  EXPECT_TRUE(state.damage().empty());
  ASSERT_EQ(canvas.only(Op::Clip).size(), 1u);
  // The view is at the origin, so the clip in client coordinates equals the node's chart
  // rectangle.
  EXPECT_EQ(canvas.only(Op::Clip)[0].area, c.second.rect);
  EXPECT_EQ(boxesDrawn(canvas), (std::vector<const UxChartNode*>{&c.second}));
}

// Priority of the selector is invalid, then current, then scene flow, then normal. For example, a
// CHANGESCENARIO that is both invalid and current gets kBoxInvalid. Being selected alone leaves
// the normal picture.
TEST(ChartPainter, BoxPictureByInvalidCurrentAndSceneFlowIsStoredInTheNode) {
  CommandChart c;
  struct Case {
    int32_t code;  // -1: a scene node
    uint32_t attributes;
    BoxSelector expected;
  } cases[] = {
      {CMD_MESSAGE, 0, kBoxNormal},
      {-1, 0, kBoxNormal},
      {CMD_MESSAGE, kNodeCurrent | kNodeSelected, kBoxCurrent},
      {CMD_CHANGESCENARIO, 0, kBoxSceneFlow},
      {CMD_SELECTBRANCH, 0, kBoxSceneFlow},
      {CMD_CONDBRANCH, 0, kBoxSceneFlow},
      {CMD_CONDBRANCH, kNodeCurrent, kBoxCurrent},
      {CMD_CHANGESCENARIO, kNodeInvalid | kNodeCurrent, kBoxInvalid},
      {-1, kNodeInvalid, kBoxInvalid},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "code " << k.code << " attributes " << k.attributes);
    UxChartNode& node = k.code < 0 ? *c.root->createChild(500, 500, NODE_SCENE) : c.command(k.code);
    node.kind |= k.attributes;
    // paintBox must overwrite surfId on every call, not just when it is unset.
    node.surfId = 7;  // a stale selector is replaced
    RecordingCanvas canvas;
    paintBox(node, FCPoint(10, 20), canvas);
    EXPECT_EQ(node.surfId, k.expected);
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].op, Op::Picture);
    // The first call is always the box picture, indexed from kBox by the stored selector.
    EXPECT_EQ(canvas.calls[0].picture, chart_picture::kBox + k.expected);
    EXPECT_EQ(canvas.calls[0].from, FCPoint(10, 20));
    if (k.code < 0) {
      EXPECT_TRUE(canvas.only(Op::Fill).empty()) << "a scene has no colour bar";
    }
  }
}

TEST(ChartPainter, ColourBarPlacedByPairOpeningClosingAndInvalid) {
  CommandChart c;
  struct Case {
    const char* what;
    int32_t code;
    int32_t id;
    bool invalid;
    // The bar sits 80 to 88 pixels into the box. Full height spans rows 2 to 46 of the box (52 to
    // 96 here). An opener takes the lower part (78 to 96), a closer the upper part (52 to 70). An
    // invalid node keeps only the right 2 pixels (186 to 188).
    std::optional<FCRect> bar;  // box at (100, 50)
    uint32_t colour;
  } cases[] = {
      {"opens a pair: lower half", kPlayMusic, 0, false, FCRect(180, 78, 188, 96), 0xDED869},
      {"closes a pair: upper half", kStopMusic, 0, false, FCRect(180, 52, 188, 70), 0xDED869},
      {"any other: full height", CMD_MESSAGE, 0, false, FCRect(180, 52, 188, 96), 0x77DD86},
      {"layout with end opens, index + 3", CMD_ENTERLAYOUT, 2, false, FCRect(180, 78, 188, 96),
       0x41729D},
      {"layout without end", CMD_ENTERLAYOUT, 0, false, FCRect(180, 52, 188, 96), 0x51A2F9},
      {"invalid: thin line at the edge", kStopMusic, 0, true, FCRect(186, 52, 188, 96), 0xDED869},
      {"no colour index: no bar", kPlayEnv, 0, false, std::nullopt, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    UxChartNode& node = c.command(k.code, k.id);
    if (k.invalid) node.kind |= kNodeInvalid;
    RecordingCanvas canvas;
    paintBox(node, FCPoint(100, 50), canvas);
    const auto fills = canvas.only(Op::Fill);
    // A command without a colour index must produce no fill at all.
    if (!k.bar) {
      EXPECT_TRUE(fills.empty());
      continue;
    }
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].area, *k.bar);
    EXPECT_EQ(fills[0].colour, k.colour);
  }
}

// Overlays are drawn in this order: walk 16, pair 14, link 10, warning 12, dimmed 15, selected 11.
// The base picture comes first: 0 normally, 2 when invalid. kFlagVisited adds no picture.
TEST(ChartPainter, OverlaysByMarksAndAttributesInTheirLayers) {
  CommandChart c;
  constexpr uint32_t kAllMarks = kFlagWalkMark | kFlagDimmed | kFlagPairMark | kFlagWarning;
  struct Case {
    uint32_t attributes;
    uint32_t flags;
    std::vector<int> pictures;
  } cases[] = {
      {0, 0, {0}},
      {0, kFlagWalkMark, {0, 16}},
      {0, kFlagPairMark, {0, 14}},
      {0, kFlagWarning, {0, 12}},
      {0, kFlagDimmed, {0, 15}},
      {kNodeLink, 0, {0, 10}},
      {kNodeSelected, 0, {0, 11}},
      {kNodeSelected | kNodeLink, kAllMarks | kFlagVisited, {0, 16, 14, 10, 12, 15, 11}},
      {kNodeInvalid, kFlagDimmed, {2}},  // dimming is not shown over an invalid node
      {kNodeInvalid | kNodeSelected, kAllMarks, {2, 16, 14, 12, 11}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "attributes " << k.attributes << " flags " << k.flags);
    UxChartNode& node = c.command(CMD_MESSAGE);
    node.kind |= k.attributes;
    node.flags = k.flags;
    RecordingCanvas canvas;
    paintBox(node, FCPoint(0, 0), canvas);
    EXPECT_EQ(canvas.pictures(), k.pictures);
  }

  // The whole order of a CG command's box, with the thumbnail under the caption and the
  // colour bar between the pair mark and the top overlays; dimming is blended at level 6.
  UxChartNode& draw = c.command(kDraw);
  draw.kind |= kNodeSelected | kNodeLink;
  draw.flags = kAllMarks;
  RecordingCanvas canvas;
  paintBox(draw, FCPoint(100, 50), canvas);
  std::vector<Op> ops;
  for (const auto& call : canvas.calls) ops.push_back(call.op);
  EXPECT_EQ(ops, (std::vector<Op>{Op::Picture, Op::Picture, Op::Thumbnail, Op::Caption, Op::Picture,
                                  Op::Fill, Op::Picture, Op::Picture, Op::Picture, Op::Picture}));
  EXPECT_EQ(canvas.pictures(), (std::vector<int>{0, 16, 14, 10, 12, 15, 11}));
  const auto thumbnail = canvas.only(Op::Thumbnail)[0];
  // The thumbnail is 40 × 30, drawn 3 pixels right of and 15 below the box origin (100, 50).
  EXPECT_EQ(thumbnail.area, FCRect(103, 65, 143, 95));
  EXPECT_EQ(thumbnail.level, kBlendOpaque);
  // Index 5 among the picture calls (base, walk, pair, link, warning, dimmed) is the dimming
  // overlay.
  EXPECT_EQ(canvas.only(Op::Picture)[5].level, 6);

  // An invalid node's thumbnail is drawn at half weight; a message has none.
  draw.kind |= kNodeInvalid;
  RecordingCanvas invalid;
  paintBox(draw, FCPoint(0, 0), invalid);
  EXPECT_EQ(invalid.only(Op::Thumbnail)[0].level, 8);
  RecordingCanvas message;
  paintBox(c.first, FCPoint(0, 0), message);
  EXPECT_TRUE(message.only(Op::Thumbnail).empty());
}

// Arrow-end styles come from surfId. The high half picks the start picture 100 + style, and the
// low half picks the end picture 120 + style. Odd styles have no head, and styles above 6 fall
// back to 0. For example, 0x00020006 gives 102 and 126.
TEST(ChartPainter, ArrowLineBetweenConnectorCentresAndEndPicturesByStyle) {
  struct Case {
    int32_t surfId;
    int start, end;
  } cases[] = {
      {0x00000000, 100, 120},
      {0x00020006, 102, 126},
      {0x00040004, 104, 124},
      {0x00010003, chart_picture::kNone, chart_picture::kNone},  // odd styles: no heads
      {0x00060005, 106, chart_picture::kNone},
      {0x00090007, 100, 120},  // beyond 6 counts as 0
      {0x7FFF00FF, 100, 120},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.surfId);
    EXPECT_EQ(arrowStartPicture(k.surfId), k.start);
    EXPECT_EQ(arrowEndPicture(k.surfId), k.end);
  }

  CommandChart c;
  UxChartNode& arrow = *c.arrow;
  arrow.rcStart = FCRect(112, 37, 118, 45);
  arrow.rcEnd = FCRect(288, 34, 300, 42);
  arrow.surfId = 0x00020006;
  RecordingCanvas canvas;
  // The origin (100, 10) is subtracted from every point drawn.
  paintArrow(arrow, FCPoint(100, 10), canvas);
  ASSERT_EQ(canvas.calls.size(), 3u);
  EXPECT_EQ(canvas.calls[0].op, Op::Line);
  // The line runs between connector centres. rcStart's centre (115, 41) becomes (15, 31), and
  // rcEnd's centre (294, 38) becomes (194, 28).
  EXPECT_EQ(canvas.calls[0].from, FCPoint(15, 31));
  EXPECT_EQ(canvas.calls[0].to, FCPoint(194, 28));
  EXPECT_EQ(canvas.calls[1].picture, 102);
  // Each head picture is placed at its connector rectangle's top-left corner: (112, 37) becomes
  // (12, 27), and (288, 34) becomes (188, 24).
  EXPECT_EQ(canvas.calls[1].from, FCPoint(12, 27));
  EXPECT_EQ(canvas.calls[2].picture, 126);
  EXPECT_EQ(canvas.calls[2].from, FCPoint(188, 24));

  // Style 3 at the start and style 1 at the end are both odd, so only the line is drawn.
  arrow.surfId = 0x00030001;
  RecordingCanvas headless;
  paintArrow(arrow, FCPoint(0, 0), headless);
  ASSERT_EQ(headless.calls.size(), 1u);
  EXPECT_EQ(headless.calls[0].op, Op::Line);
}

}  // namespace
}  // namespace yumetsu
