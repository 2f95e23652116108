#pragma once
// UxCompressLzss2: the second LZSS variant (storage method 0x08 of .ymg pictures).
//
// Stored form: the uncompressed length as 4 bytes, most significant byte first, then a bit
// stream read from the most significant bit of each byte: a 1 bit is followed by an 8-bit
// literal; a 0 bit by a reference of 14 bits (distance - 1, so 1 to 16384 bytes back) and
// 8 bits (length - 1, so 1 to 256 bytes). Places before the start of the output read as 0.
// The encoder sends matches of 3 or more bytes as references.

#include "media/fc_compress.h"

namespace yumetsu {

class UxCompressLzss2 final : public FCCompress {
public:
  static constexpr int kWindowSize = 16384;
  static constexpr int kMaxMatch = 256;
  static constexpr int kMinMatch = 3;

  CompressResult compress(std::span<const uint8_t> source) const override;
  // Stops at the stored length, the end of the destination or the end of the input.
  size_t decompress(std::span<uint8_t> destination, std::span<const uint8_t> source) const override;
};

}  // namespace yumetsu
