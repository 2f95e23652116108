#pragma once
// FCCompress: the interface of the framework's byte compressors. A compressor turns a block of
// bytes into a stored form and back; every decoder is bounded by the destination it fills.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yumetsu {

// The outcome of compressing one block.
struct CompressResult {
  std::vector<uint8_t> bytes;  // the compressed bytes, or the input unchanged
  bool compressed = false;     // false: the compressed form was not smaller; bytes is the input
};

class FCCompress {
public:
  virtual ~FCCompress() = default;
  // Compresses source. When the compressed form would not be smaller than the source, gives
  // up and returns the source unchanged with compressed == false.
  virtual CompressResult compress(std::span<const uint8_t> source) const = 0;
  // Decodes source into destination and returns the number of output places produced. Never
  // writes past destination's end and never reads past source's end; a truncated stream
  // simply ends the output early.
  virtual size_t decompress(std::span<uint8_t> destination,
                            std::span<const uint8_t> source) const = 0;
};

}  // namespace yumetsu
