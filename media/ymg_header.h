#pragma once
// YmgHeader: the 32-byte header of ".ymg" pictures (little-endian): magic, flags, key, bits
// per pixel, width, height, stored colour size, stored alpha size. The colour table (palette
// entries or the three colour masks) follows it, then the stored colour data, the stored
// alpha data when flagged, and the 1024-byte block when flagged.

#include <cstdint>
#include <vector>

namespace yumetsu {

// Storage methods (flag bits 24-31).
enum YmgStorage : uint32_t {
  kYmgRaw = 0x01,
  kYmgLzss = 0x02,     // classic LZSS (mode 0)
  kYmgLzssAlt = 0x04,  // classic LZSS (mode 0), the method the editor writes
  kYmgLzss2 = 0x08,    // LZSS variant 2
};

struct YmgHeader {
  static constexpr uint32_t kMagic = 0x1A555947;  // "GYU" 0x1A
  static constexpr uint32_t kSize = 32;
  static constexpr uint32_t kBlockSize = 1024;
  // Flag bits.
  static constexpr uint32_t kFlagAlpha = 0x1;         // an alpha plane follows the colour data
  static constexpr uint32_t kFlagAlphaKind2 = 0x2;    // with kFlagAlpha: alpha kind 2 (8-bit)
  static constexpr uint32_t kFlagBlock = 0x40;        // bits 6-7 = 1: the 1024-byte block follows
  static constexpr uint32_t kFlagBitFields = 0x8000;  // 16-bit pixels with colour masks
  static constexpr int32_t kNoKey = -1;

  uint32_t flags = 0;
  int32_t key = kNoKey;
  uint32_t bitsPerPixel = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t colourSize = 0;
  uint32_t alphaSize = 0;

  uint32_t storage() const { return flags >> 24; }
  bool hasAlpha() const { return (flags & kFlagAlpha) != 0; }
  bool hasBlock() const { return ((flags >> 6) & 3u) == 1; }
  bool hasBitFields() const { return bitsPerPixel == 16 && (flags & kFlagBitFields) != 0; }
  // Bytes of the colour table that follows the header.
  uint32_t colourTableSize() const;

  void writeTo(std::vector<uint8_t>& out) const;
};

}  // namespace yumetsu
