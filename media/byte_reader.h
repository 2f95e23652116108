#pragma once
// ByteReader: little-endian values read from a byte buffer at given offsets. Every read is
// checked against the bytes present; a read past the end throws PictureError naming what was
// being read.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "media/picture_error.h"

namespace yumetsu {

class ByteReader {
public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  // True when count bytes from offset are present (64-bit arithmetic, no overflow).
  bool has(uint64_t offset, uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  uint8_t u8(uint64_t offset, const char* what) const {
    need(offset, 1, what);
    return bytes_[offset];
  }
  uint16_t u16(uint64_t offset, const char* what) const {
    need(offset, 2, what);
    return static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
  }
  uint32_t u32(uint64_t offset, const char* what) const {
    need(offset, 4, what);
    return static_cast<uint32_t>(bytes_[offset]) | static_cast<uint32_t>(bytes_[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes_[offset + 2]) << 16 |
           static_cast<uint32_t>(bytes_[offset + 3]) << 24;
  }
  int32_t i32(uint64_t offset, const char* what) const {
    return static_cast<int32_t>(u32(offset, what));
  }
  // count bytes from offset.
  std::span<const uint8_t> bytes(uint64_t offset, uint64_t count, const char* what) const {
    need(offset, count, what);
    return bytes_.subspan(offset, count);
  }
  // Throws PictureError("truncated: <what>") unless count bytes from offset are present.
  void need(uint64_t offset, uint64_t count, const char* what) const {
    if (!has(offset, count))
      throw PictureError(std::string("the file is truncated (") + what + ")");
  }

private:
  std::span<const uint8_t> bytes_;
};

// Appends little-endian values to a byte vector (the writers' counterpart).
inline void putU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void putU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace yumetsu
