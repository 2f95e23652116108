#include "media/ux_compress_lzss2.h"

#include <algorithm>
#include <cstring>

namespace yumetsu {

namespace {

constexpr int kDistanceBits = 14;
constexpr int kLengthBits = 8;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 64;  // candidates tried per place: bounds the encoder's time

// Bits written from the most significant bit of each byte. A byte enters the output as soon as
// its first bit is written (so the output's size counts every byte begun).
class BitWriter {
public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void put(unsigned value, int bits) {
    while (bits > 0) {
      if (used_ == 0) out_.push_back(0);
      const int take = std::min(bits, 8 - used_);
      const unsigned chunk = (value >> (bits - take)) & ((1u << take) - 1);
      out_.back() |= static_cast<uint8_t>(chunk << (8 - used_ - take));
      used_ = (used_ + take) & 7;
      bits -= take;
    }
  }

private:
  std::vector<uint8_t>& out_;
  int used_ = 0;
};

class BitReader {
public:
  BitReader(const uint8_t* data, size_t size) : data_(data), bits_(size * 8) {}
  bool has(size_t count) const { return pos_ + count <= bits_; }
  unsigned get(int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i, ++pos_) {
      value = (value << 1) | ((data_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1u);
    }
    return value;
  }

private:
  const uint8_t* data_;
  size_t bits_;
  size_t pos_ = 0;
};

// How many leading bytes, at most limit, a and b share.
size_t matchLength(const uint8_t* a, const uint8_t* b, size_t limit) {
  size_t length = 0;
  for (uint64_t x, y; length + 8 <= limit; length += 8) {
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (x != y) break;
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

unsigned hash3(const uint8_t* p) {
  return ((p[0] << 16 | p[1] << 8 | p[2]) * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

CompressResult UxCompressLzss2::compress(std::span<const uint8_t> source) const {
  const size_t size = source.size();
  CompressResult result;
  std::vector<uint8_t>& out = result.bytes;
  out.reserve(size);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(size >> shift));
  if (size > 0xFFFFFFFFu)
    return CompressResult{std::vector<uint8_t>(source.begin(), source.end()), false};

  // Hash chains over the places seen so far: head per hash, previous place per place. A chain is
  // followed only within the window, so the previous places of the last 2 windows' places
  // suffice (a ring).
  constexpr size_t kRing = 2 * kWindowSize;
  std::vector<int64_t> head(size_t{1} << kHashBits, -1);
  std::vector<int64_t> previous(kRing, -1);
  BitWriter bits(out);
  const uint8_t* data = source.data();
  size_t pos = 0;
  auto insert = [&](size_t at) {
    if (at + kMinMatch > size) return;
    const unsigned h = hash3(data + at);
    previous[at % kRing] = head[h];
    head[h] = static_cast<int64_t>(at);
  };
  while (pos < size) {
    size_t bestLength = 0;
    size_t bestDistance = 0;
    if (pos + kMinMatch <= size) {
      const size_t limit = std::min<size_t>(kMaxMatch, size - pos);
      int64_t candidate = head[hash3(data + pos)];
      for (int tries = 0; candidate >= 0 && tries < kMaxChain; ++tries) {
        const size_t distance = pos - static_cast<size_t>(candidate);
        if (distance > static_cast<size_t>(kWindowSize)) break;
        // A candidate that differs at bestLength cannot be longer: skip the comparison.
        if (bestLength > 0 && data[candidate + bestLength] != data[pos + bestLength]) {
          candidate = previous[candidate % kRing];
          continue;
        }
        const size_t length = matchLength(data + candidate, data + pos, limit);
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
          if (length == limit) break;
        }
        candidate = previous[candidate % kRing];
      }
    }
    if (bestLength >= static_cast<size_t>(kMinMatch)) {
      bits.put(0, 1);
      bits.put(static_cast<unsigned>(bestDistance - 1), kDistanceBits);
      bits.put(static_cast<unsigned>(bestLength - 1), kLengthBits);
      for (size_t k = 0; k < bestLength; ++k) insert(pos + k);
      pos += bestLength;
    } else {
      bits.put(1, 1);
      bits.put(data[pos], 8);
      insert(pos);
      ++pos;
    }
    if (out.size() >= size) {
      return CompressResult{std::vector<uint8_t>(source.begin(), source.end()), false};
    }
  }
  result.compressed = true;
  return result;
}

size_t UxCompressLzss2::decompress(std::span<uint8_t> destination,
                                   std::span<const uint8_t> source) const {
  if (source.size() < 4) return 0;
  const size_t stored = static_cast<size_t>(source[0]) << 24 |
                        static_cast<size_t>(source[1]) << 16 | static_cast<size_t>(source[2]) << 8 |
                        source[3];
  const size_t cap = std::min(stored, destination.size());
  uint8_t* out = destination.data();
  BitReader bits(source.data() + 4, source.size() - 4);
  size_t op = 0;
  while (op < cap && bits.has(1)) {
    if (bits.get(1)) {
      if (!bits.has(8)) break;
      out[op++] = static_cast<uint8_t>(bits.get(8));
    } else {
      if (!bits.has(kDistanceBits + kLengthBits)) break;
      const size_t distance = bits.get(kDistanceBits) + 1;
      size_t length = bits.get(kLengthBits) + 1;
      length = std::min(length, cap - op);
      for (size_t k = 0; k < length; ++k, ++op) out[op] = op >= distance ? out[op - distance] : 0;
    }
  }
  return op;
}

}  // namespace yumetsu
