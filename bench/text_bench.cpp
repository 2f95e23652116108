// Text layout against a baseline measured in the same run: laying out 5,000 characters with
// smooth glyphs and outline into an 8-bit layer (FCPrintArea with IPA Gothic 16 px, the
// editor's line-start rule), against FreeType alone rendering the same 5,000 glyphs
// (target <= 3x). Two figures: with the font's glyph cache warm (the editor's steady state),
// and cold (a new font source every time, so every distinct glyph is rasterised once).
// Prints one summary line per figure with its baseline, the ratio of CPU times and whether it
// meets the target; exits 1 when a target is missed.

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "core/encoding.h"
#include "media/fc_layer_viewport.h"
#include "media/font_source.h"
#include "media/line_start_rule.h"
#include "media/print_area.h"
#include "media/ux_layer_surface.h"
#include "platform/system_clock.h"

using namespace yumetsu;

namespace {

constexpr int kCharacters = 5000;
constexpr int kFontSize = 16;
constexpr int kWidth = 1280;
constexpr int kHeight = 2400;

void appendCode(std::string& text, uint16_t code) {
  if (code > 0xFF) text += static_cast<char>(code >> 8);
  text += static_cast<char>(code & 0xFF);
}

// A novel-like CP932 text: mostly hiragana, with kanji, katakana, punctuation (some of it
// forbidden at a line start), a few ASCII words and a line break every 60 to 200 characters.
const std::string& sampleText() {
  static const std::string text = [] {
    std::vector<uint16_t> hiragana, kanji, katakana;
    for (uint16_t c = 0x829F; c <= 0x82F1; ++c) hiragana.push_back(c);
    for (uint16_t c = 0x889F; c <= 0x88FC; ++c) kanji.push_back(c);
    for (uint16_t c = 0x8940; c <= 0x897E; ++c) kanji.push_back(c);
    for (uint16_t c = 0x8340; c <= 0x8396; ++c)
      if (c != 0x837F) katakana.push_back(c);
    const uint16_t punctuation[] = {0x8141, 0x8142, 0x815B, 0x8175, 0x8176, 0x8148, 0x8149};
    std::mt19937 random(20240601);
    std::string out;
    int count = 0, lineLeft = 120;
    while (count < kCharacters) {
      const unsigned pick = random() % 100;
      if (lineLeft-- <= 0) {
        out += '\n';
        lineLeft = 60 + static_cast<int>(random() % 140);
        continue;  // line breaks are not counted among the characters
      }
      if (pick < 55) {
        appendCode(out, hiragana[random() % hiragana.size()]);
      } else if (pick < 80) {
        appendCode(out, kanji[random() % kanji.size()]);
      } else if (pick < 90) {
        appendCode(out, katakana[random() % katakana.size()]);
      } else if (pick < 97) {
        appendCode(out, punctuation[random() % std::size(punctuation)]);
      } else {
        out += static_cast<char>('a' + random() % 26);
      }
      ++count;
    }
    return out;
  }();
  return text;
}

// A layer to lay the text out in.
struct Stage {
  FCLayerViewport view{systemClock()};
  UxLayerSurface layer{view, 1};
  Stage() {
    view.createLayerBase(kWidth, kHeight);
    view.createLayer(1, kWidth, kHeight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 16, -1, 0);
  }
};

void layOut(benchmark::State& state, GlyphFontSource* warm) {
  Stage stage;
  const std::string& text = sampleText();
  int result = 0;
  for (auto _ : state) {
    std::unique_ptr<GlyphFontSource> cold = warm ? nullptr : makeFreeTypeFontSource();
    FCPrintArea area(warm ? *warm : *cold);
    area.attach(&stage.layer, false);
    area.setFont(kFontSize, -1, -1, -1, -1);
    area.setFlags(FCPrintArea::kOutline);
    area.setLineStartForbidden(editorLineStartCharacters());
    area.setRect(0, 0, kWidth, kHeight);
    result = area.print(text);
    benchmark::DoNotOptimize(stage.layer.surface()->row(0));
  }
  if (result != FCPrintArea::kPrinted) state.SkipWithError("the text did not fit the area");
}

void layoutWarm(benchmark::State& state) {
  static std::unique_ptr<GlyphFontSource> source = makeFreeTypeFontSource();
  layOut(state, source.get());
}
void layoutCold(benchmark::State& state) { layOut(state, nullptr); }

// FreeType alone: load and render every character of the text with the same face and size.
void freetypeRender(benchmark::State& state) {
  const std::optional<FontFaceMatch> match = matchFontFace(defaultLogicalFont().faceName);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (!match || FT_Init_FreeType(&library) != 0 ||
      FT_New_Face(library, match->file.c_str(), match->index, &face) != 0) {
    state.SkipWithError("IPA Gothic cannot be opened");
    return;
  }
  FT_Set_Pixel_Sizes(face, 0, kFontSize);
  std::vector<FT_ULong> characters;
  const std::string withoutBreaks = [] {
    std::string bytes;
    for (char c : sampleText())
      if (c != '\n') bytes += c;
    return bytes;
  }();
  const std::string utf8 = cp932ToUtf8(withoutBreaks).text;
  for (size_t i = 0; i < utf8.size();) {  // UTF-8 → code points
    const unsigned char c = utf8[i];
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    FT_ULong cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
    characters.push_back(cp);
    i += n;
  }
  for (auto _ : state) {
    for (FT_ULong cp : characters) {
      FT_Load_Char(face, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
      benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
  }
  state.counters["glyphs"] = static_cast<double>(characters.size());
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

BENCHMARK(layoutWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(layoutCold)->Unit(benchmark::kMillisecond);
BENCHMARK(freetypeRender)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!readBenchmarkOptions(argc, argv)) return 1;
  BenchReport report;
  runBenchmarks(report);
  bool ok = report.ratio("5,000 characters, smooth + outline, glyph cache warm", "layoutWarm",
                         "layout", "freetypeRender", "FreeType rendering", 3.0);
  ok = report.ratio("5,000 characters, smooth + outline, glyph cache cold", "layoutCold", "layout",
                    "freetypeRender", "FreeType rendering", 3.0) &&
       ok;
  return ok ? 0 : 1;
}
