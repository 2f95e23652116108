// The chart index: it finds every child meeting an area (and list positions in order), and
// painting through it draws exactly what painting every child draws.

#include "editor/model/chart_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "editor/model/chart_painter.h"
#include "editor/model/testing/recording_canvas.h"
#include "scenario/command_codes.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {
namespace {

// A command chart of 30 × 20 boxes 140 × 90 apart, chained by arrows row after row (so the
// arrows from a row's end to the next row's start cross the whole chart), one box at
// (5000, 3000) far beyond the others and one selected to the end of the list.
struct IndexedChart {
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& scene = *root->createChild(200, 16, NODE_SCENE);
  ChartIndex index;

  IndexedChart() {
    UxChartNode* previous = nullptr;
    for (int row = 0; row < 20; ++row)
      for (int column = 0; column < 30; ++column) {
        UxChartNode* node =
            scene.createCommandChild(column * 140, row * 90, CMD_MESSAGE, FCString());
        if (previous) previous->connect(node);
        previous = node;
      }
    scene.createCommandChild(5000, 3000, CMD_MESSAGE, FCString());
    UxChartNode* moved = scene.subList.at(7);
    (void)scene.subList.remove(moved);
    scene.subList.append(moved);
    index.build(scene);
  }

  // Every position whose child's rectangle meets area, visiting all of them.
  std::vector<int32_t> meeting(const FCRect& area) const {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < scene.subList.count(); ++i)
      if (scene.subList.at(i)->rect.intersects(area)) out.push_back(i);
    return out;
  }
};

const FCRect kAreas[] = {
    FCRect(0, 0, 1920, 1080),       FCRect(300, 200, 301, 201),  FCRect(1000, 600, 1500, 648),
    FCRect(-500, -500, 10, 10),     FCRect(4000, 0, 4200, 1800), FCRect(4990, 2990, 5200, 3100),
    FCRect(9000, 9000, 9100, 9100), FCRect(0, 1700, 4200, 1800),
};

TEST(ChartIndex, FindsEveryChildMeetingTheAreaInListOrder) {
  IndexedChart c;
  std::vector<int32_t> found;
  for (const FCRect& area : kAreas) {
    c.index.find(area, found);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
    std::vector<int32_t> meetingFound;
    for (int32_t position : found)
      if (c.scene.subList.at(position)->rect.intersects(area)) meetingFound.push_back(position);
    EXPECT_EQ(meetingFound, c.meeting(area)) << area.left << ", " << area.top;
  }
  // Only a few candidates for a small area, though the chart has 1,200 children.
  c.index.find(FCRect(300, 200, 301, 201), found);
  EXPECT_LT(found.size(), 100u);

  c.index.clear();
  c.index.find(FCRect(0, 0, 1920, 1080), found);
  EXPECT_TRUE(found.empty());
  UxChartNode& emptyScene = *c.root->createChild(0, 0, NODE_SCENE);
  c.index.build(emptyScene);
  c.index.find(FCRect(0, 0, 1920, 1080), found);
  EXPECT_TRUE(found.empty());
}

// What a canvas was asked to draw, comparable.
std::vector<std::tuple<int, FCRect, FCPoint, FCPoint, int, const UxChartNode*>> drawn(
    const RecordingCanvas& canvas) {
  std::vector<std::tuple<int, FCRect, FCPoint, FCPoint, int, const UxChartNode*>> out;
  for (const auto& call : canvas.calls)
    out.emplace_back(static_cast<int>(call.op), call.area, call.from, call.to, call.picture,
                     call.node);
  return out;
}

TEST(ChartIndex, PaintingThroughTheIndexDrawsWhatPaintingEveryChildDraws) {
  IndexedChart c;
  for (const FCRect& area : kAreas) {
    RecordingCanvas everyChild, indexed;
    const FCPoint origin(area.left, area.top);
    paintChartArea(&c.scene, area, origin, everyChild);
    paintChartArea(&c.scene, area, origin, indexed, &c.index);
    EXPECT_EQ(drawn(indexed), drawn(everyChild)) << area.left << ", " << area.top;
  }
  // An index older than the chart never reaches beyond the child list.
  ChartIndex older;
  older.build(c.scene);
  while (c.scene.subList.count() > 10) (void)c.scene.subList.remove(c.scene.subList.last());
  RecordingCanvas canvas, everyChild;
  paintChartArea(&c.scene, FCRect(0, 0, 6000, 4000), FCPoint(0, 0), canvas, &older);
  paintChartArea(&c.scene, FCRect(0, 0, 6000, 4000), FCPoint(0, 0), everyChild);
  EXPECT_EQ(drawn(canvas), drawn(everyChild));
}

}  // namespace
}  // namespace yumetsu
