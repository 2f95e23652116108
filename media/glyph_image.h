#pragma once
// GlyphImage: one rasterised character: 17 coverage levels (0 empty … 16 full) per pixel, its
// place relative to the pen on the baseline, its cell advance, and the one-pixel halo around
// it that outlined text draws.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace yumetsu {

struct GlyphImage {
  int width = 0;
  int height = 0;
  int left = 0;                 // pixels from the pen to the first column
  int top = 0;                  // rows from the first row down to the baseline
  int advance = 0;              // cell advance in pixels
  std::vector<uint8_t> levels;  // width × height, top-down, 0-16
  // (width + 2) × (height + 2), the glyph framed by one pixel: for a pixel that is empty in the
  // glyph, the strongest level among its eight neighbours when that level is above 1; else 0.
  std::vector<uint8_t> halo;

  int level(int x, int y) const { return levels[static_cast<size_t>(y) * width + x]; }
};

// A glyph from its levels (values above 16 are taken as 16), with its halo computed.
GlyphImage makeGlyphImage(int width, int height, int left, int top, int advance,
                          std::vector<uint8_t> levels);

// Coverage 0-255 (an 8-bit grey rasteriser's value) → level 0-16, rounded to nearest.
constexpr uint8_t coverageLevel(uint8_t grey) {
  return static_cast<uint8_t>((grey * 16 + 127) / 255);
}

}  // namespace yumetsu
