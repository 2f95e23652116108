#pragma once
// A fixed-advance font for layout tests: single-byte characters advance 5 pixels, double-byte
// characters 10; the ascent is 8 and the cell 10 high. A glyph is a block of the character's
// advance minus one by 8 rows whose first column has level 4 and the others level 16, so the
// halo, the ramps and the threshold all show. Chosen codes can be made to fail to rasterise.

#include <map>
#include <memory>
#include <set>

#include "media/glyph_font.h"

namespace yumetsu {

class FixedAdvanceFont final : public GlyphFont {
public:
  static constexpr int kNarrow = 5;
  static constexpr int kWide = 10;
  static constexpr int kAscent = 8;
  static constexpr int kCell = 10;
  static constexpr int kFailure = 77;  // the error number of a failing glyph

  int ascent() const override { return kAscent; }
  int cellHeight() const override { return kCell; }
  const GlyphImage* glyph(uint16_t code, int& error) override {
    ++requests;
    if (failing.count(code)) {
      error = kFailure;
      return nullptr;
    }
    auto found = glyphs_.find(code);
    if (found != glyphs_.end()) return &found->second;
    ++rasterised;
    const int advance = code > 0xFF ? kWide : kNarrow;
    const bool blank = code == 0x20 || code == 0x8140;
    const int w = blank ? 0 : advance - 1, h = blank ? 0 : kAscent;
    std::vector<uint8_t> levels(static_cast<size_t>(w) * h, 16);
    for (int y = 0; y < h; ++y) levels[static_cast<size_t>(y) * w] = 4;
    return &glyphs_.emplace(code, makeGlyphImage(w, h, 0, kAscent, advance, std::move(levels)))
                .first->second;
  }

  std::set<uint16_t> failing;
  int requests = 0;
  int rasterised = 0;

private:
  std::map<uint16_t, GlyphImage> glyphs_;
};

// Opens one shared FixedAdvanceFont for every logical font, and records what was asked.
class FixedAdvanceFontSource final : public GlyphFontSource {
public:
  std::shared_ptr<GlyphFont> open(const LogicalFont& wanted, int& error) override {
    asked.push_back(wanted);
    if (refuse) {
      error = refuse;
      return nullptr;
    }
    return font;
  }
  std::shared_ptr<FixedAdvanceFont> font = std::make_shared<FixedAdvanceFont>();
  std::vector<LogicalFont> asked;
  int refuse = 0;  // when not 0, every open fails with this number
};

}  // namespace yumetsu
