/*
 * Builds a GlyphImage from raw levels, padding or cutting them to width × height, then computes
 * the halo.
 */
#include "media/glyph_image.h"

#include <algorithm>

namespace yumetsu {

GlyphImage makeGlyphImage(int width, int height, int left, int top, int advance,
                          std::vector<uint8_t> levels) {
  GlyphImage g;
  g.width = std::max(width, 0);
  g.height = std::max(height, 0);
  g.left = left;
  g.top = top;
  g.advance = advance;
  g.levels = std::move(levels);
  // Missing levels are filled with 0 and extra ones are dropped, so level(x, y) stays within the
  // vector.
  g.levels.resize(static_cast<size_t>(g.width) * g.height, 0);
  for (uint8_t& l : g.levels) l = std::min<uint8_t>(l, 16);

  const int fw = g.width + 2, fh = g.height + 2;
  g.halo.assign(static_cast<size_t>(fw) * fh, 0);
  if (g.levels.empty()) return g;
  auto at = [&](int x, int y) -> int {  // glyph level at frame place (x, y); 0 outside
    const int gx = x - 1, gy = y - 1;
    if (gx < 0 || gy < 0 || gx >= g.width || gy >= g.height) return 0;
    return g.level(gx, gy);
  };
  // Each empty frame pixel takes the strongest of its eight neighbours, e.g. a 1 × 1 glyph of
  // level 16 gives a 3 × 3 halo with 16 in all eight outer cells and 0 in the middle.
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) {
      if (at(x, y) != 0) continue;
      int strongest = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) strongest = std::max(strongest, at(x + dx, y + dy));
      // Neighbours of level 1 alone leave no halo.
      if (strongest > 1) g.halo[static_cast<size_t>(y) * fw + x] = static_cast<uint8_t>(strongest);
    }
  }
  return g;
}

}  // namespace yumetsu
