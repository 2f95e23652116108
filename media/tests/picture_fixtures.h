#pragma once
// Small pictures made in code for the media tests.

#include <cstdint>
#include <random>
#include <vector>

#include "media/fc_dib.h"
#include "media/picture.h"

namespace yumetsu {

// A width × height picture of the depth with a recognisable pattern: smooth runs with some
// noise (compressible, but not trivially), a full palette for depths up to 8, 5-6-5 masks for
// 16-bit pictures when withMasks.
inline Picture patternPicture(int width, int height, int depth, bool withMasks = false,
                              bool withAlpha = false, unsigned seed = 1) {
  Picture p;
  p.dib.create(width, height, depth);
  for (size_t i = 0; i < p.dib.colours.size(); ++i) {
    p.dib.colours[i] = RgbQuad{static_cast<uint8_t>(i * 3), static_cast<uint8_t>(255 - i),
                               static_cast<uint8_t>(i * 7), 0};
  }
  if (depth == 16 && withMasks) {
    p.dib.bitFields = true;
    p.dib.masks = {0xF800, 0x07E0, 0x001F};
    p.dib.info.compression = BitmapInfoHeader::kBitFields;
  }
  std::mt19937 random(seed);
  const int64_t used = (static_cast<int64_t>(depth) * width + 7) / 8;  // bytes holding pixels
  for (int y = 0; y < height; ++y) {
    uint8_t* row = p.dib.storedRow(y);
    for (int64_t x = 0; x < used; ++x) {
      row[x] = static_cast<uint8_t>((x / 7 + y / 3) * 5 + (random() % 8 == 0 ? random() % 5 : 0));
    }
    // Unused low bits of the last byte stay 0, as every writer leaves them.
    const int spare = static_cast<int>(used * 8 - static_cast<int64_t>(depth) * width);
    if (spare > 0) row[used - 1] &= static_cast<uint8_t>(0xFF << spare);
    if (depth == 32) {
      for (int x = 0; x < width; ++x) row[4 * x + 3] = 0;
    }
  }
  if (withAlpha) {
    p.alphaKind = AlphaKind::Full;
    p.alpha.assign(static_cast<size_t>(p.alphaRowSize() * height), 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        p.alpha[p.alphaRowSize() * y + x] = static_cast<uint8_t>(x * 255 / width);
    }
  }
  return p;
}

}  // namespace yumetsu
