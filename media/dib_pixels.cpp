/*
 * Turns FCDib rows into 4-byte blue, green, red, 0 pixels and back. dibRowToBgr0 dispatches on
 * depth. Palette depths look indices up through writePalette, and 24-bit and plain 32-bit rows
 * copy bytes. 16-bit and bit-field rows assemble each pixel and scale every channel with a
 * MaskChannel. dib24FromBgr0 goes the other way and always yields a 24-bit picture.
 */
#include "media/dib_pixels.h"

#include <bit>
#include <cstring>

namespace yumetsu {

namespace {

// Extracts the masked bits of value as a 0-255 channel.
struct MaskChannel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  // shift is the mask's count of trailing zeros and max the mask shifted down by it; for 0x7C00
  // these are 10 and 31.
  explicit MaskChannel(uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  uint8_t operator()(uint32_t value) const {
    if (max == 0) return 0;
    const uint32_t v = (value & mask) >> shift;
    // The product is 64-bit because a 32-bit channel value times 255 can exceed 32 bits. With max
    // 31, v = 16 gives 16 · 255 / 31 = 131 and v = 31 gives 255.
    return static_cast<uint8_t>(static_cast<uint64_t>(v) * 255 / max);
  }
};

void writePalette(const FCDib& dib, unsigned index, uint8_t* out) {
  if (index < dib.colours.size()) {
    const RgbQuad& q = dib.colours[index];
    out[0] = q.blue;
    out[1] = q.green;
    out[2] = q.red;
  } else {
    out[0] = out[1] = out[2] = 0;
  }
  out[3] = 0;
}

}  // namespace

void dibRowToBgr0(const FCDib& dib, int row, uint8_t* out) {
  const uint8_t* in = dib.storedRow(row);
  const int width = dib.width();
  switch (dib.bitsPerPixel()) {
    case 1:
      for (int x = 0; x < width; ++x)
        writePalette(dib, (in[x >> 3] >> (7 - (x & 7))) & 1u, out + 4 * x);
      return;
    case 4:
      for (int x = 0; x < width; ++x)
        writePalette(dib, (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xFu, out + 4 * x);
      return;
    case 8:
      for (int x = 0; x < width; ++x) writePalette(dib, in[x], out + 4 * x);
      return;
    case 24:
      for (int x = 0; x < width; ++x) {
        out[4 * x] = in[3 * x];
        out[4 * x + 1] = in[3 * x + 1];
        out[4 * x + 2] = in[3 * x + 2];
        out[4 * x + 3] = 0;
      }
      return;
    case 16:
    case 32: {
      const auto masks = dib.effectiveMasks();
      // Plain 32-bit pixels already store blue, green and red in that order, so three bytes are
      // copied and the fourth is zeroed.
      if (dib.bitsPerPixel() == 32 && !dib.bitFields) {
        for (int x = 0; x < width; ++x) {
          std::memcpy(out + 4 * x, in + 4 * x, 3);
          out[4 * x + 3] = 0;
        }
        return;
      }
      const MaskChannel red(masks[0]), green(masks[1]), blue(masks[2]);
      const int bytes = dib.bitsPerPixel() / 8;
      for (int x = 0; x < width; ++x) {
        uint32_t value = 0;
        for (int b = 0; b < bytes; ++b)
          value |= static_cast<uint32_t>(in[bytes * x + b]) << (8 * b);
        out[4 * x] = blue(value);
        out[4 * x + 1] = green(value);
        out[4 * x + 2] = red(value);
        out[4 * x + 3] = 0;
      }
      return;
    }
    // Any other depth yields a black row.
    default: std::memset(out, 0, static_cast<size_t>(width) * 4);
  }
}

FCDib dib24FromBgr0(const uint8_t* pixels, int width, int height) {
  FCDib dib;
  dib.create(width, height, 24);
  for (int y = 0; y < height; ++y) {
    // Input rows are width × 4 bytes with no padding, and size_t keeps y · width · 4 from
    // overflowing int. Input row y goes to stored row y, so the order stays bottom-up, and the
    // padding create zeroed stays zero.
    const uint8_t* in = pixels + static_cast<size_t>(y) * width * 4;
    uint8_t* out = dib.storedRow(y);
    for (int x = 0; x < width; ++x) {
      out[3 * x] = in[4 * x];
      out[3 * x + 1] = in[4 * x + 1];
      out[3 * x + 2] = in[4 * x + 2];
    }
  }
  return dib;
}

}  // namespace yumetsu
