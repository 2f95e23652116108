/*
 * Draws a line of CP932 text by walking its characters, asking the font for each glyph and
 * blending its levels in one colour onto the surface. The pen moves by each glyph's advance.
 */
#include "media/glyph_text.h"

#include <algorithm>

#include "core/cp932_walk.h"
#include "media/fc_vsurface24.h"

namespace yumetsu {

namespace {

// One channel of a pixel moved towards colour by level / 16.
uint8_t mix(uint8_t under, uint8_t over, int level) {
  // Rounded linear mix, e.g. under 0, over 255, level 8 gives (2040 + 8) / 16 = 128.
  return static_cast<uint8_t>((under * (16 - level) + over * level + 8) / 16);
}

void blendGlyph(FCVSurface24& target, const FCRect& clip, const GlyphImage& glyph, int32_t left,
                int32_t top, uint32_t colour) {
  // With colours laid out as 0x00BBGGRR, blue is the third byte, matching p[0] of the pixel.
  const uint8_t blue = static_cast<uint8_t>(colour >> 16);
  const uint8_t green = static_cast<uint8_t>(colour >> 8);
  const uint8_t red = static_cast<uint8_t>(colour);
  // The glyph's box is cut to the clip; when nothing is left, x0 ≥ x1 or y0 ≥ y1 and the loops do
  // not run.
  const int32_t x0 = std::max(left, clip.left), x1 = std::min(left + glyph.width, clip.right);
  const int32_t y0 = std::max(top, clip.top), y1 = std::min(top + glyph.height, clip.bottom);
  for (int32_t y = y0; y < y1; ++y) {
    uint8_t* row = target.row(y);
    for (int32_t x = x0; x < x1; ++x) {
      const int level = glyph.level(x - left, y - top);
      if (level == 0) continue;
      uint8_t* p = row + 4 * x;
      p[0] = mix(p[0], blue, level);
      p[1] = mix(p[1], green, level);
      p[2] = mix(p[2], red, level);
    }
  }
}

}  // namespace

int32_t drawGlyphText(FCVSurface24& target, const FCRect& clip, GlyphFont& font, FCPoint lineTop,
                      std::string_view text, uint32_t colour) {
  // The clip is cut to the surface so that row(y) and 4 · x stay inside the pixel buffer.
  const FCRect area(std::max(clip.left, 0), std::max(clip.top, 0),
                    std::min(clip.right, target.width()), std::min(clip.bottom, target.height()));
  const int32_t baseline = lineTop.y + font.ascent();
  int32_t pen = lineTop.x;
  forEachCp932Char(text, [&](uint16_t code, size_t) {
    int error = 0;
    const GlyphImage* glyph = font.glyph(code, error);
    // A glyph that cannot be rasterised is skipped without moving the pen.
    if (!glyph) return true;
    // The pen still advances when nothing can be drawn, so the return value stays the line's true
    // end.
    if (!area.isEmpty())
      blendGlyph(target, area, *glyph, pen + glyph->left, baseline - glyph->top, colour);
    pen += glyph->advance;
    return true;
  });
  return pen;
}

// Uses advance(), which gives 0 for characters that cannot be rasterised, so the result equals
// drawGlyphText's return minus lineTop.x.
int32_t glyphTextWidth(GlyphFont& font, std::string_view text) {
  int32_t width = 0;
  forEachCp932Char(text, [&](uint16_t code, size_t) {
    width += font.advance(code);
    return true;
  });
  return width;
}

}  // namespace yumetsu
