// Where a box's caption and text lines go, with a font of fixed advances (5 pixels a byte
// character, 10 a double-byte one): the caption is cut at the width, the text wraps by
// character below it, starts right of a thumbnail, follows its line breaks and stops at the
// box's last line.

#include "editor/model/node_caption.h"

#include <gtest/gtest.h>

#include "scenario/command_catalog.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {
namespace {

using namespace node_caption;

int32_t fixedAdvance(uint16_t code) { return code > 0xFF ? 10 : 5; }

struct Chart {
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& scene = *root->createChild(200, 16, NODE_SCENE);
};

std::vector<std::string> texts(const std::vector<CaptionLine>& lines) {
  std::vector<std::string> out;
  for (const CaptionLine& line : lines) out.push_back(line.text);
  return out;
}

TEST(NodeCaption, CaptionIsCutAndTextWrapsOverTheLinesLeft) {
  Chart chart;
  chart.scene.caption = FCString("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  chart.scene.explain = FCString("abcdefghijklmnopqrstuvwxyz0123456789");
  // A scene's lines end 6 pixels before the right edge: 96 - 6 - 4 = 86 → 17 characters.
  const std::vector<CaptionLine> lines = layoutNodeCaption(chart.scene, 96, 48, fixedAdvance);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(lines[0].at, FCPoint(kLeft, kCaptionTop));
  EXPECT_EQ(lines[1].text, "abcdefghijklmnopq");
  EXPECT_EQ(lines[1].at, FCPoint(kLeft, kTextTop));
  EXPECT_EQ(lines[2].text, "rstuvwxyz01234567");  // the box holds two text lines
  EXPECT_EQ(lines[2].at, FCPoint(kLeft, kTextTop + kLineHeight));
}

TEST(NodeCaption, CommandsStopBeforeTheBarAndThumbnailsPushTheTextRight) {
  Chart chart;
  UxChartNode& message = *chart.scene.createCommandChild(16, 16, CMD_MESSAGE, FCString());
  message.caption = FCString("\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0");
  // 96 - 18 - 4 = 74 pixels: seven double-byte characters, never half of one.
  EXPECT_EQ(texts(layoutNodeCaption(message, 96, 48, fixedAdvance))[0],
            std::string("\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0"));

  UxChartNode& cg =
      *chart.scene.createCommandChild(16, 80, CommandCatalog::codeOf("CMD_DRAW"), FCString());
  cg.explain = FCString("one\r\ntwo\nthree");
  const std::vector<CaptionLine> lines = layoutNodeCaption(cg, 96, 48, fixedAdvance);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].text, "one");
  EXPECT_EQ(lines[1].at.x, kBesideThumbnail);
  EXPECT_EQ(lines[2].text, "two");  // "three" has no line left
}

TEST(NodeCaption, EmptyTextsAndTinyBoxesGiveNoTextLines) {
  Chart chart;
  chart.scene.caption = FCString("S");
  EXPECT_EQ(texts(layoutNodeCaption(chart.scene, 96, 48, fixedAdvance)),
            std::vector<std::string>{"S"});
  chart.scene.explain = FCString("text");
  EXPECT_EQ(layoutNodeCaption(chart.scene, 96, 20, fixedAdvance).size(), 1u);
}

}  // namespace
}  // namespace yumetsu
