// FCPrintArea on a fixed-advance fake font: wrapping by the line-start rule, truncation,
// centring, indents, a full area, over-wide glyphs, and what is written into the surface.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/debug_channel.h"
#include "core/encoding.h"
#include "core/testing/fake_clock.h"
#include "core/testing/scripted_prompter.h"
#include "media/fc_layer_viewport.h"
#include "media/print_area.h"
#include "media/tests/fixed_advance_font.h"
#include "media/ux_layer_surface.h"

namespace yumetsu {

namespace {

std::string cp932(const std::string& utf8) {
  TextConversion c = utf8ToCp932(utf8);
  EXPECT_TRUE(c.ok) << utf8;
  return c.text;
}

// A piece as the tests write it: its text in UTF-8 and where it began.
struct Piece {
  std::string text;
  int x;
  int y;
  friend bool operator==(const Piece&, const Piece&) = default;
};
std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << "{" << p.text << " @" << p.x << "," << p.y << "}";
}

class PrintAreaTest : public ::testing::Test {
protected:
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 100;

  void SetUp() override {
    prompter.acceptInformation(true);
    view.createLayerBase(kWidth, kHeight);
    ASSERT_EQ(view.createLayer(1, kWidth, kHeight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 16, -1, 0), 1);
    ASSERT_TRUE(area.attach(&layer, false));
    area.setLineStartForbidden(editorLineStartCharacters());
  }
  FCVSurface& surface() { return *layer.surface(); }
  std::vector<Piece> pieces() const {
    std::vector<Piece> out;
    for (const PrintedPiece& p : area.lastPieces())
      out.push_back({cp932ToUtf8(p.text.view()).text, p.at.x, p.at.y});
    return out;
  }
  int print(const std::string& utf8, int options = 0) { return area.print(cp932(utf8), options); }
  // The indices found in a rectangle of the surface.
  std::set<int> indicesIn(int left, int top, int right, int bottom) {
    std::set<int> out;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) out.insert(surface().pixel(x, y));
    return out;
  }

  FakeClock clock;
  FCLayerViewport view{clock};
  UxLayerSurface layer{view, 1};
  FixedAdvanceFontSource fonts;
  ScriptedPrompter prompter;
  FCPrintArea area{fonts, prompter};
};

TEST_F(PrintAreaTest, WrapsBackingOffBeforeForbiddenLineStarts) {
  struct Case {
    const char* text;
    std::vector<Piece> pieces;
  };
  // Five double-byte characters fit a line of 50 pixels.
  const Case cases[] = {
      {"あいうえおかきくけこさ", {{"あいうえお", 0, 0}, {"かきくけこ", 0, 20}, {"さ", 0, 40}}},
      {"あいうえお。かき", {{"あいうえ", 0, 0}, {"お。かき", 0, 20}}},
      {"あいうえおーー", {{"あいうえ", 0, 0}, {"おーー", 0, 20}}},
      {"あいうえ、。かきく", {{"あいう", 0, 0}, {"え、。かき", 0, 20}, {"く", 0, 40}}},
      // a piece made only of forbidden characters breaks at the width limit
      {"。。。。。。。", {{"。。。。。", 0, 0}, {"。。", 0, 20}}},
      // single-byte characters are 5 pixels wide; "\n" starts a line, a leading one too
      {"abcdefghijk\nあ", {{"abcdefghij", 0, 0}, {"k", 0, 20}, {"あ", 0, 40}}},
      {"\nあ\n\nい", {{"あ", 0, 20}, {"い", 0, 60}}},
  };
  for (const Case& c : cases) {
    area.setRect(0, 0, 50, kHeight);
    EXPECT_EQ(print(c.text), FCPrintArea::kPrinted) << c.text;
    EXPECT_EQ(pieces(), c.pieces) << c.text;
  }
  EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(PrintAreaTest, TruncateDropsTheRestOfEachLine) {
  area.setRect(0, 0, 50, kHeight);
  area.setFlags(FCPrintArea::kTruncate);
  EXPECT_EQ(print("あいうえおかきく\nさし"), FCPrintArea::kPrinted);
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"あいうえお", 0, 0}, {"さし", 0, 20}}));
  EXPECT_EQ(surface().pixel(55, 5), 0);  // nothing drawn past the area
}

TEST_F(PrintAreaTest, CentringPlacesTheLastPieceOfALine) {
  area.setRect(10, 0, 100, kHeight);
  area.setFlags(FCPrintArea::kCentre);
  print("あいう\nあいうえおかきくけこさし");
  EXPECT_EQ(pieces(), (std::vector<Piece>{
                          {"あいう", 45, 0}, {"あいうえおかきくけこ", 10, 20}, {"さし", 50, 40}}));
}

TEST_F(PrintAreaTest, IndentsAndFirstLineOffset) {
  // The left indent is taken from the width once: 60 − 10 leaves room for five characters.
  area.setIndent(10, 0);
  area.setRect(0, 0, 60, kHeight);
  print("あいうえおかきくけこ");
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"あいうえお", 10, 0}, {"かきくけこ", 10, 20}}));

  area.setIndent(10, 10);
  area.setFirstLineOffset(5, 3);
  area.setRect(0, 0, 60, kHeight);
  print("あいうえおかきくけこ");
  EXPECT_EQ(pieces(),
            (std::vector<Piece>{{"あいう", 15, 3}, {"えおかき", 10, 23}, {"くけこ", 10, 43}}));
  EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(PrintAreaTest, AnIndentWiderThanTheAreaIsWarnedAndDropped) {
  area.setIndent(70, 0);
  area.setRect(0, 0, 60, kHeight);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, "FCPrintArea manager");
  EXPECT_EQ(
      prompter.asked()[0].text,
      cp932(
          "プリントエリアに関連付けられたインデント幅が大きすぎて\n初期位置がプリントエリアの外にはみ出しています。\n"
          "システムは、インデントを０に設定して処理を継続します。"));
  EXPECT_EQ(area.indentLeft(), 0);
  EXPECT_EQ(area.cursor(), FCPoint(0, 0));
}

TEST_F(PrintAreaTest, CursorOutsideTheAreaAndSlotLimits) {
  area.setRect(10, 10, 50, 50);
  area.setCursor(5, 20);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, "FCPrintArea manager");
  EXPECT_EQ(
      prompter.asked()[0].text,
      cp932(
          "表示許可領域外に初期化しようとしています\n表示許可領域の左上座標で初期化して処理を継続します"));
  EXPECT_EQ(area.cursor(), FCPoint(10, 10));
  area.setSlot(9);
  EXPECT_EQ(area.slot(), 7);
  area.setSlot(-3);
  EXPECT_EQ(area.slot(), 0);
}

TEST_F(PrintAreaTest, AFullAreaStopsOrIsClearedAndContinued) {
  const std::string threeLines = "あいうえおかきくけこさ";
  area.setRect(0, 0, 50, 40);
  area.setFlags(FCPrintArea::kStopWhenFull);
  EXPECT_EQ(print(threeLines, FCPrintArea::kKeepCursor), FCPrintArea::kStoppedFull);
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"あいうえお", 0, 0}, {"かきくけこ", 0, 20}}));
  EXPECT_NE(surface().pixel(15, 4), 0);  // the first line stays

  area.setFlags(0);
  area.setRect(0, 0, 50, 40);
  area.clear();
  EXPECT_EQ(print(threeLines), FCPrintArea::kClearedAndContinued);
  EXPECT_EQ(pieces(),
            (std::vector<Piece>{{"あいうえお", 0, 0}, {"かきくけこ", 0, 20}, {"さ", 0, 0}}));
  EXPECT_EQ(surface().pixel(15, 4), 0);   // cleared: the first line's "い" is gone
  EXPECT_NE(surface().pixel(5, 4), 0);    // "さ" at the top
  EXPECT_EQ(surface().pixel(15, 24), 0);  // and nothing of the second line

  // A text that exactly fills the area is done: its last line ending does not clear it.
  area.setFlags(FCPrintArea::kStopWhenFull);
  area.setRect(0, 0, 50, 40);
  EXPECT_EQ(print("あいうえおかきくけこ"), FCPrintArea::kPrinted);
  EXPECT_EQ(print("あいうえお\nかきくけこ\n"), FCPrintArea::kPrinted);
}

TEST_F(PrintAreaTest, AGlyphWiderThanTheAreaTakesALineOfItsOwn) {
  area.setRect(0, 0, 8, kHeight);
  EXPECT_EQ(print("あいう"), FCPrintArea::kPrinted);
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"あ", 0, 0}, {"い", 0, 20}, {"う", 0, 40}}));

  // One line high and not stopping: every new line clears, and printing still ends.
  area.setRect(0, 0, 8, 20);
  EXPECT_EQ(print("あいうえ"), FCPrintArea::kClearedAndContinued);
  EXPECT_EQ(pieces().size(), 4u);
  EXPECT_EQ(pieces().back(), (Piece{"え", 0, 0}));

  // Outlined text keeps 4 pixels free at the right: 12 pixels hold no 10-pixel glyph.
  area.setFlags(FCPrintArea::kOutline | FCPrintArea::kStopWhenFull);
  area.setRect(0, 0, 12, 40);
  EXPECT_EQ(print("あい。"), FCPrintArea::kStoppedFull);
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"あ", 0, 0}, {"い", 0, 20}}));
}

TEST_F(PrintAreaTest, CursorReturnsToStartUnlessKept) {
  area.setRect(0, 0, 50, kHeight);
  print("ab");
  EXPECT_EQ(area.cursor(), FCPoint(0, 0));
  print("ab", FCPrintArea::kKeepCursor);
  EXPECT_EQ(area.cursor(), FCPoint(0, 20));  // every line ends with a new line
  area.setStart(0, 40);
  print("\ncd", FCPrintArea::kKeepCursor);
  EXPECT_EQ(area.start(), FCPoint(0, 60));  // where the first piece was drawn
}

TEST_F(PrintAreaTest, ConversionsApplyInOrderBeforeLayout) {
  area.setRect(0, 0, 50, kHeight);
  area.addConversion(FCString("A"), FCString(std::string_view(cp932("あ"))));
  area.addConversion(FCString(std::string_view(cp932("あ"))),
                     FCString(std::string_view(cp932("いい"))));
  print("xA");
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"xいい", 0, 0}}));
  area.clearConversions();
  print("xA");
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"xA", 0, 0}}));
}

TEST_F(PrintAreaTest, SmoothPlainTextWritesOnlyItsSlotsRamp) {
  for (int i = 0; i < 256; ++i) surface().setPaletteEntry(i, 1, 2, static_cast<uint8_t>(i));
  const FCVSurface::Palette before = surface().palette();
  area.setRect(0, 0, kWidth, kHeight);
  area.setSlot(3);
  area.setTextColour(3, 0x0000FF);  // red
  print("あa");
  // "あ" is 9 × 8 at (0, 0): its first column level 4, the rest level 16.
  EXPECT_EQ(surface().pixel(0, 0), 48 + 3);
  EXPECT_EQ(surface().pixel(5, 7), 48 + 15);
  EXPECT_EQ(surface().pixel(9, 3), 0);  // the gap before "a"
  std::set<int> used = indicesIn(0, 0, kWidth, kHeight);
  used.erase(0);
  for (int index : used) EXPECT_TRUE(index >= 48 && index < 64) << index;
  for (int i = 0; i < 256; ++i) {
    const bool ramp = (i >= 48 && i < 64) || (i >= 176 && i < 192);
    if (!ramp) {
      EXPECT_EQ(surface().palette()[i], before[i]) << "entry " << i;
    }
  }
  EXPECT_EQ(surface().palette()[48], before[0]);                // level 1: the background
  EXPECT_EQ(surface().palette()[63], (RgbQuad{0, 0, 255, 0}));  // level 16: the text colour
}

TEST_F(PrintAreaTest, OutlinedTextUsesTheSecondRampAndAHalo) {
  area.setRect(0, 0, kWidth, kHeight);
  area.setFlags(FCPrintArea::kOutline);
  area.setSlot(2);
  area.setTextColour(2, 0x000000);
  area.setOutlineColour(2, 0xFFFFFF);
  area.setCursor(10, 10);
  print("あ");
  EXPECT_EQ(surface().pixel(10, 10), 128 + 32 + 3);  // level 4
  EXPECT_EQ(surface().pixel(12, 12), 128 + 32 + 15);
  EXPECT_EQ(surface().pixel(12, 9), 32 + 15);  // halo above a level-16 pixel
  EXPECT_EQ(surface().pixel(9, 12), 32 + 3);   // halo left of the level-4 column
  EXPECT_EQ(surface().pixel(12, 7), 0);        // two rows above: untouched
  EXPECT_EQ(surface().palette()[32 + 15], (RgbQuad{255, 255, 255, 0}));  // outline colour
  EXPECT_EQ(surface().palette()[128 + 47], (RgbQuad{0, 0, 0, 0}));       // text colour
}

TEST_F(PrintAreaTest, PlainOutputWritesTheColourIndexAboveTheThreshold) {
  area.setRect(0, 0, kWidth, kHeight);
  area.setSmooth(false);
  area.setTextColour(0, 0x000009);
  area.setOutlineColour(0, 0x000005);
  area.setFlags(FCPrintArea::kOutline);
  area.setCursor(10, 10);
  print("あ");
  EXPECT_EQ(surface().pixel(11, 12), 9);
  EXPECT_EQ(surface().pixel(10, 12), 5);  // level 4 is below the threshold: only the outline
  EXPECT_EQ(surface().pixel(19, 12), 5);  // right of the glyph: outline only
  EXPECT_EQ(surface().pixel(12, 9), 5);   // above
  EXPECT_EQ(surface().pixel(9, 12), 0);   // left of the weak column: no outline
}

TEST_F(PrintAreaTest, ShadowAndOpaqueCells) {
  surface().fill(9);
  area.setRect(0, 0, kWidth, kHeight);
  area.setFlags(FCPrintArea::kOpaqueCells);
  area.setShadow(0x404040, 2, 2);
  EXPECT_TRUE(area.flags() & FCPrintArea::kDropShadow);
  area.setCursor(10, 10);
  print("あ");
  EXPECT_EQ(surface().pixel(10, 10), 0);         // level 4 is below the threshold: background
  EXPECT_EQ(surface().pixel(11, 10), 15);        // text, slot 0
  EXPECT_EQ(surface().pixel(19, 17), 128 + 15);  // shadow only, in the second ramp
  EXPECT_EQ(surface().pixel(12, 19), 128 + 3);   // the shadow of the level-4 column
  EXPECT_EQ(surface().pixel(21, 21), 0);         // the cell: 10 + 2 by 10 + 2
  EXPECT_EQ(surface().pixel(22, 10), 9);         // outside the cell: untouched
  EXPECT_EQ(surface().palette()[128 + 15], (RgbQuad{0x40, 0x40, 0x40, 0}));
}

TEST_F(PrintAreaTest, StyledRunsTakeSlotsAndFonts) {
  area.setRect(0, 0, kWidth, kHeight);
  area.setSlot(0);
  const auto runs =
      parseMarkup(cp932("あ【0xFF0000,B】い【0x0000FF】う【-1,U】え"), defaultDelimiters());
  EXPECT_EQ(area.print(runs), FCPrintArea::kPrinted);
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"あいうえ", 0, 0}}));
  EXPECT_EQ(surface().pixel(5, 3), 15);        // default colour: the selected slot 0
  EXPECT_EQ(surface().pixel(15, 3), 16 + 15);  // red: slot 1
  EXPECT_EQ(surface().pixel(25, 3), 32 + 15);  // blue: slot 2
  EXPECT_EQ(area.textColour(1), 0x0000FFu);
  EXPECT_EQ(area.textColour(2), 0xFF0000u);
  EXPECT_EQ(surface().pixel(39, 9), 15);  // underline under "え", below the baseline
  bool bold = false, underline = false;
  for (const LogicalFont& f : fonts.asked) {
    bold |= f.weight == 700 && !f.underline();
    underline |= f.underline() && f.weight == 400;
  }
  EXPECT_TRUE(bold);
  EXPECT_TRUE(underline);
}

TEST_F(PrintAreaTest, FailuresOfTheFontEngine) {
  area.setRect(0, 0, kWidth, kHeight);
  std::vector<std::string> debug;
  setDebugSink([&](std::string_view line) { debug.emplace_back(line); });
  const std::string u = cp932("う");
  fonts.font->failing.insert(
      static_cast<uint16_t>(static_cast<uint8_t>(u[0]) << 8 | static_cast<uint8_t>(u[1])));
  print("あいうえ");
  setDebugSink({});
  EXPECT_EQ(pieces(), (std::vector<Piece>{{"あい", 0, 0}}));
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_EQ(debug[0],
            "error - textOut: <" + cp932("あいうえ") + ">\nuChar is 33444 / error code is 77");

  fonts.refuse = 5;
  area.clear();
  EXPECT_EQ(print("あ"), FCPrintArea::kPrinted);
  EXPECT_TRUE(pieces().empty());
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, "FCString class");
  EXPECT_EQ(prompter.asked()[0].text, "error - can't get outline text metrics: 5");
  EXPECT_EQ(indicesIn(0, 0, kWidth, kHeight), (std::set<int>{0}));
}

TEST_F(PrintAreaTest, PrintingHoldsAndReleasesTheDrawingContextAndPresents) {
  area.setRect(0, 0, kWidth, kHeight);
  print("あ", FCPrintArea::kPresentWhenDone);
  EXPECT_EQ(surface().context().useCount, 0);
  EXPECT_TRUE(area.dirty().isEmpty());  // presented
  print("あ");
  EXPECT_FALSE(area.dirty().isEmpty());
  EXPECT_EQ(area.lastPieces().size(), 1u);

  FCPrintArea detached(fonts, prompter);
  EXPECT_FALSE(detached.attach(nullptr, false));
  EXPECT_EQ(detached.print(cp932("あ")), FCPrintArea::kPrinted);
  EXPECT_TRUE(detached.lastPieces().empty());
}

TEST_F(PrintAreaTest, SetFontKeepsWhatIsGivenAsMinusOne) {
  area.setFont(24, -1, LogicalFont::kItalic, -1, -1, nullptr);
  EXPECT_EQ(area.font().height, 24);
  EXPECT_EQ(area.font().weight, 400);
  EXPECT_TRUE(area.font().italic());
  EXPECT_EQ(cp932ToUtf8(area.font().faceName.view()).text, "ＭＳ ゴシック");
  area.setFont(-1, 700, -1, -1, -1, cp932("あいうえおかきくけこさしすせそたち").c_str());
  EXPECT_EQ(area.font().weight, 700);
  EXPECT_EQ(area.font().faceName.length(), 30);  // 31 bytes would split a character
}

}  // namespace

}  // namespace yumetsu
