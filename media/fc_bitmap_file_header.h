#pragma once
// FCBitmapFileHeader: the 14-byte header of ".bmp" files: "BM", the file size, two reserved
// words and the offset of the pixel bits from the start of the file.

#include <cstdint>
#include <vector>

namespace yumetsu {

struct FCBitmapFileHeader {
  static constexpr uint32_t kSize = 14;
  uint16_t type = 0x4D42;  // "BM"
  uint32_t fileSize = 0;
  uint16_t reserved1 = 0;
  uint16_t reserved2 = 0;
  uint32_t bitsOffset = 0;

  // Appends the 14 bytes.
  void writeTo(std::vector<uint8_t>& out) const;
};

}  // namespace yumetsu
