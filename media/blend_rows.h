#pragma once
// The row kernels of blending true-colour pixels (blue, green, red, 0) at opacity levels
// 0-16: level 0 leaves the destination, level 16 copies, any other level gives per channel
// (src·level + dst·(16 − level)) / 16. With an alpha plane each pixel's weight is its alpha
// (0-255) times the level: (src·w + dst·(4080 − w)) / 4080 with w = alpha · level, so
// alpha 255 at level 16 copies and alpha 0 leaves the destination.

#include <cstdint>

namespace yumetsu {

// count pixels of src over dst at level (already clamped to 0-16).
void blendRow(uint8_t* dst, const uint8_t* src, int count, int level);
// The same weighted by one alpha byte per pixel.
void blendRowAlpha(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int count, int level);
// count palette indices of src, looked up in palette (blue, green, red, 0 per entry), over dst
// at level; alpha (one byte per pixel) may be null; transparentIndex (0-255, or -1 for none)
// leaves the destination pixel unchanged.
void blendRowPalette(uint8_t* dst, const uint8_t* src, const uint8_t (*palette)[4],
                     const uint8_t* alpha, int count, int level, int transparentIndex);

}  // namespace yumetsu
