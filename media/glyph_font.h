#pragma once
// The glyph interface of text layout: a font measures and rasterises CP932 characters, a font
// source opens fonts for logical fonts. Layout sees nothing else of the font engine, so it can
// be tested with a fixed-advance fake font.

#include <cstdint>
#include <memory>

#include "media/glyph_image.h"
#include "media/logical_font.h"

namespace yumetsu {

class GlyphFont {
public:
  virtual ~GlyphFont() = default;
  // Pixels from the top of a line's cell to the baseline.
  virtual int ascent() const = 0;
  // Pixels of the whole cell (ascent + descent).
  virtual int cellHeight() const = 0;
  // The character's glyph (code: a byte, or lead << 8 | trail), kept for the life of the font;
  // null when it cannot be rasterised, with the engine's error number in error.
  virtual const GlyphImage* glyph(uint16_t code, int& error) = 0;
  // The character's cell advance in pixels; 0 when it cannot be rasterised.
  int advance(uint16_t code) {
    int error = 0;
    const GlyphImage* g = glyph(code, error);
    return g ? g->advance : 0;
  }
};

class GlyphFontSource {
public:
  virtual ~GlyphFontSource() = default;
  // The font for the logical font; null when its metrics cannot be read, with the engine's
  // error number in error. May be called from several threads.
  virtual std::shared_ptr<GlyphFont> open(const LogicalFont& font, int& error) = 0;
};

}  // namespace yumetsu
