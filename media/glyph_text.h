#pragma once
// Text drawn straight onto a true-colour surface, for text that is part of a picture (the
// captions inside the chart's node boxes) rather than a text area: each glyph's coverage
// (17 levels) blends one colour over the pixels beneath, cut to a clip rectangle.

#include <cstdint>
#include <string_view>

#include "core/fc_point.h"
#include "core/fc_rect.h"
#include "media/glyph_font.h"

namespace yumetsu {

class FCVSurface24;

// Draws the CP932 characters of text in one line whose cell's top-left corner is lineTop, in
// colour (0x00BBGGRR), nothing outside clip or the surface. A character the font cannot
// rasterise advances nothing. Returns the pen's x after the last character.
int32_t drawGlyphText(FCVSurface24& target, const FCRect& clip, GlyphFont& font, FCPoint lineTop,
                      std::string_view text, uint32_t colour);

// The pixels text advances in font.
int32_t glyphTextWidth(GlyphFont& font, std::string_view text);

}  // namespace yumetsu
