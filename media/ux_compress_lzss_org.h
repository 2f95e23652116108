#pragma once
// UxCompressLzssOrg: the classic sliding-window LZSS of the .ymg pictures (4096-byte window,
// zero-filled, first output at window place 4078; groups of one flag byte, lowest bit first,
// 1 = literal byte, 0 = two-byte reference of 3 to 18 bytes), plus the mode switch that also
// reaches the second variant (UxCompressLzss2).

#include <cstddef>
#include <cstdint>
#include <span>

#include "media/fc_compress.h"

namespace yumetsu {

// Decoding modes of the classic stream; kVariant2 selects UxCompressLzss2.
enum LzssMode : int {
  kLzssPlain = 0,     // every output byte is written
  kLzssSkipZero = 1,  // bytes of value 0 are not written (the destination keeps its byte)
  kLzssSkip254 = 2,   // bytes of value 254 are not written
  kLzssVariant2 = 3,  // the 16384-byte-window variant
};

class UxCompressLzssOrg final : public FCCompress {
public:
  static constexpr int kWindowSize = 4096;
  static constexpr int kMaxMatch = 18;
  static constexpr int kFirstPlace = kWindowSize - kMaxMatch;  // 4078

  explicit UxCompressLzssOrg(int mode = kLzssPlain) : mode_(mode) {}

  // Compresses in the classic stream (modes 0 to 2 share it) or, in mode 3, in variant 2.
  CompressResult compress(std::span<const uint8_t> source) const override;
  // Decodes in this object's mode. Output places advance even where a skip mode writes
  // nothing. Stops at the end of the input, at a flag byte that is the last input byte, at a
  // reference missing its second byte, or when the destination is full. In mode 0 the
  // destination belongs to the decoder: places past the produced count may be set to 0.
  size_t decompress(std::span<uint8_t> destination, std::span<const uint8_t> source) const override;

  // The same operations with the mode given per call.
  static CompressResult compress(std::span<const uint8_t> source, int mode);
  static size_t decompress(std::span<uint8_t> destination, std::span<const uint8_t> source,
                           int mode);

private:
  int mode_;
};

}  // namespace yumetsu
