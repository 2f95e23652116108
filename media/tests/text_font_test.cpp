// The system's glyphs: the editor's face names map to IPA Gothic, FreeType rasterises with 17
// levels, and a print with the real font writes only its slot's ramp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/encoding.h"
#include "core/testing/fake_clock.h"
#include "core/testing/scripted_prompter.h"
#include "media/fc_layer_viewport.h"
#include "media/font_source.h"
#include "media/print_area.h"
#include "media/ux_layer_surface.h"

namespace yumetsu {

namespace {

// Converts UTF-8 test text to the code page 932 bytes that FCString holds; a failed conversion
// fails the test, but whatever text came back is still returned.
FCString cp932(const std::string& utf8) {
  TextConversion c = utf8ToCp932(utf8);
  EXPECT_TRUE(c.ok) << utf8;
  return FCString(std::string_view(c.text));
}

// Packs one character's CP932 bytes into the code that advance() and glyph() take: a single byte
// stands as itself, while a double-byte character puts its lead byte high, so "あ" (0x82 0xA0)
// becomes 0x82A0.
uint16_t code(const std::string& utf8) {
  const FCString s = cp932(utf8);
  return s.length() == 1 ? static_cast<uint8_t>(s.view()[0])
                         : static_cast<uint16_t>(static_cast<uint8_t>(s.view()[0]) << 8 |
                                                 static_cast<uint8_t>(s.view()[1]));
}

// Only the two editor face names are renamed to fontconfig families; any other name such as
// "DejaVu Sans" passes through unchanged, and a match carries both the family and a font file that
// exists on disk.
TEST(FontSource, EditorFaceNamesMapToIpaGothic) {
  EXPECT_EQ(fontconfigFamily(cp932("ＭＳ ゴシック")), "IPAGothic");
  EXPECT_EQ(fontconfigFamily(cp932("ＭＳ Ｐゴシック")), "IPAPGothic");
  EXPECT_EQ(fontconfigFamily(cp932("DejaVu Sans")), "DejaVu Sans");
  const auto gothic = matchFontFace(cp932("ＭＳ ゴシック"));
  ASSERT_TRUE(gothic);
  EXPECT_EQ(gothic->family, "IPAGothic");
  EXPECT_TRUE(std::filesystem::exists(gothic->file));
  const auto proportional = matchFontFace(cp932("ＭＳ Ｐゴシック"));
  ASSERT_TRUE(proportional);
  EXPECT_EQ(proportional->family, "IPAPGothic");
  EXPECT_TRUE(matchFontFace(cp932("NoSuchFaceAnywhere")));  // the best match stands in
}

TEST(FontSource, IpaGothicMeasuresAndRasterisesWith17Levels) {
  const std::unique_ptr<GlyphFontSource> source = makeFreeTypeFontSource();
  int error = 0;
  const std::shared_ptr<GlyphFont> font = source->open(defaultLogicalFont(), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(source->open(defaultLogicalFont(), error), font);  // opened once
  // Ascent and cell height are checked as ranges rather than exact values, since they come from
  // the installed font's own metrics at the default size.
  EXPECT_GT(font->ascent(), 10);
  EXPECT_LE(font->ascent(), 16);
  EXPECT_GE(font->cellHeight(), 15);
  EXPECT_LE(font->cellHeight(), 18);
  // Advances follow the CP932 byte split: full-width characters, the ideographic space among them,
  // take 16 pixels, while ASCII and half-width katakana, both single bytes, take 8.
  EXPECT_EQ(font->advance(code("あ")), 16);  // full width
  EXPECT_EQ(font->advance(code("a")), 8);    // half width
  EXPECT_EQ(font->advance(code("ｱ")), 8);    // half-width katakana
  EXPECT_EQ(font->advance(code("　")), 16);

  // error is an out-parameter reused across calls; the returned image belongs to the font, and a
  // second lookup returns the same pointer.
  const GlyphImage* a = font->glyph(code("あ"), error);
  ASSERT_TRUE(a);
  EXPECT_EQ(font->glyph(code("あ"), error), a);  // cached
  // Levels must stay within 0..16, the 17 levels. At least one pixel must be fully inked and one
  // partly inked, so a bitmap without smoothing or one left on a 0..255 scale fails.
  bool full = false, partial = false;
  for (uint8_t level : a->levels) {
    EXPECT_LE(level, 16);
    full |= level == 16;
    partial |= level > 0 && level < 16;
  }
  EXPECT_TRUE(full);
  EXPECT_TRUE(partial);
  EXPECT_GT(a->width, 8);
  EXPECT_GT(a->top, 8);

  // Setting weight 700 opens a second font. Boldness is judged by total ink, the sum of all
  // levels, which must exceed that of the regular "あ", so glyph shapes are never compared.
  LogicalFont bold = defaultLogicalFont();
  bold.weight = 700;
  const std::shared_ptr<GlyphFont> boldFont = source->open(bold, error);
  ASSERT_TRUE(boldFont);
  auto ink = [](const GlyphImage& g) {
    int sum = 0;
    for (uint8_t level : g.levels) sum += level;
    return sum;
  };
  EXPECT_GT(ink(*boldFont->glyph(code("あ"), error)), ink(*a));

  // The proportional face gives each character its own advance, so "i" must be narrower than "m",
  // unlike the fixed 8-pixel half width above.
  LogicalFont proportional = defaultLogicalFont();
  proportional.faceName = cp932("ＭＳ Ｐゴシック");
  const std::shared_ptr<GlyphFont> pfont = source->open(proportional, error);
  ASSERT_TRUE(pfont);
  EXPECT_LT(pfont->advance(code("i")), pfont->advance(code("m")));
}

// The layer is 200 by 60 and the area 100 pixels wide, which holds six 16-pixel characters. Since
// "。" may not start a line, the break backs off by one: "あいうえお" (80 pixels) stays on the first
// line and "か" moves down with it.
TEST(FontSource, PrintingWithIpaGothicWritesTheSlotRamp) {
  FakeClock clock;
  FCLayerViewport view(clock);
  view.createLayerBase(200, 60);
  ASSERT_EQ(view.createLayer(1, 200, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 16, -1, 0), 1);
  UxLayerSurface layer(view, 1);
  ScriptedPrompter prompter;
  FCPrintArea area(systemFontSource(), prompter);
  ASSERT_TRUE(area.attach(&layer, true));
  // Attaching with true sets both of the two lowest flag bits, which this mask checks.
  EXPECT_EQ(area.flags() & 3u, 3u);
  area.setRect(0, 0, 100, 60);
  area.setLineStartForbidden(editorLineStartCharacters());
  area.setSlot(1);
  // Slot 1 owns palette indices 16..31, one for each level from 1 to 16 (slot × 16 + level − 1),
  // so every inked pixel must land in that ramp.
  area.setTextColour(1, 0x0000FF);
  // Six full-width characters fit 100 pixels; the seventh, "。", may not begin the next line.
  EXPECT_EQ(area.print(cp932("あいうえおか。きく")), FCPrintArea::kPrinted);
  ASSERT_EQ(area.lastPieces().size(), 2u);
  EXPECT_EQ(area.lastPieces()[0].text, cp932("あいうえお"));
  EXPECT_EQ(area.lastPieces()[0].width, 80);
  EXPECT_EQ(area.lastPieces()[1].text, cp932("か。きく"));
  int inked = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const int index = layer.surface()->pixel(x, y);
      // Index 0 is the untouched background; any other index has to be one of slot 1's sixteen
      // entries.
      if (index == 0) continue;
      ++inked;
      EXPECT_TRUE(index >= 16 && index < 32) << index << " at " << x << "," << y;
    }
  // More than 200 inked pixels shows that real glyphs were drawn, and an empty prompter log shows
  // that no warning dialog was raised along the way.
  EXPECT_GT(inked, 200);
  EXPECT_TRUE(prompter.asked().empty());
}

}  // namespace

}  // namespace yumetsu
