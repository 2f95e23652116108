#pragma once
// FCDib: a device-independent bitmap held in memory: the 40-byte information header, a colour
// table of up to 256 entries for pictures of 8 bits or less, the three colour masks of bit-field
// pictures, and the pixel bits as bottom-up rows each padded to a multiple of 4 bytes.

#include <array>
#include <cstdint>
#include <vector>

namespace yumetsu {

// One colour table entry as stored in bitmaps and .ymg files: blue, green, red, 0.
struct RgbQuad {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;
  friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// The 40-byte bitmap information header, little-endian on disk.
struct BitmapInfoHeader {
  static constexpr uint32_t kSize = 40;
  static constexpr uint32_t kRgb = 0;        // compression: plain pixels
  static constexpr uint32_t kBitFields = 3;  // compression: 16/32-bit pixels with colour masks
  uint32_t size = kSize;
  int32_t width = 0;
  int32_t height = 0;  // positive: bottom-up rows
  uint16_t planes = 1;
  uint16_t bitCount = 0;
  uint32_t compression = kRgb;
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};

// Bytes in one stored row: bitsPerPixel × width bits, rounded up to a multiple of 32 bits.
// Computed from bits, so 1- and 4-bit rows keep every pixel of narrow pictures.
constexpr int64_t dibRowSize(int bitsPerPixel, int64_t width) {
  return (static_cast<int64_t>(bitsPerPixel) * width + 31) / 32 * 4;
}

// True for the depths the framework stores: 1, 4, 8, 16, 24 and 32 bits per pixel.
constexpr bool isDibDepth(int bitsPerPixel) {
  return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
         bitsPerPixel == 24 || bitsPerPixel == 32;
}

class FCDib {
public:
  // The default masks of 16-bit pictures without bit fields (5 bits per colour).
  static constexpr std::array<uint32_t, 3> kMasks555 = {0x7C00, 0x03E0, 0x001F};

  BitmapInfoHeader info;
  std::vector<RgbQuad> colours;     // the colour table (pictures of 8 bits or less)
  std::array<uint32_t, 3> masks{};  // red, green, blue masks when bitFields
  bool bitFields = false;           // 16/32-bit pixels described by masks
  std::vector<uint8_t> bits;        // rowSize() × height() bytes, bottom-up

  // Allocates a zeroed width × height picture of the depth with a zeroed colour table of
  // 2^depth entries for depths up to 8. Out of memory shows the "FCDib" creation box
  // ((A), or (B) when secondPath) titled "FCString class" through the default prompter, then
  // throws NotEnoughMemoryException("FCDib - create").
  void create(int width, int height, int bitsPerPixel, bool secondPath = false);

  bool empty() const { return bits.empty(); }
  int width() const { return info.width; }
  int height() const { return info.height; }
  int bitsPerPixel() const { return info.bitCount; }
  int64_t rowSize() const { return dibRowSize(info.bitCount, info.width); }
  // The stored row (0 is the bottom line).
  uint8_t* storedRow(int row) { return bits.data() + row * rowSize(); }
  const uint8_t* storedRow(int row) const { return bits.data() + row * rowSize(); }
  // The effective masks of a 16- or 32-bit picture: its own, or the default ones.
  std::array<uint32_t, 3> effectiveMasks() const;
};

}  // namespace yumetsu
