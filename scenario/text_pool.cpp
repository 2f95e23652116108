#include "scenario/text_pool.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace yumetsu {

namespace {

constexpr int kOwnBlock = 16;  // the small block of a text: a project holds millions

// Up to eight bytes of text from at, as a number.
uint64_t loadUpTo8(const char* at, size_t count) {
  uint64_t value = 0;
  std::memcpy(&value, at, count < 8 ? count : 8);
  return value;
}

// The slot of bytes (not empty): its length, first and last eight bytes, mixed.
size_t slotOf(std::string_view bytes, size_t mask) {
  const size_t n = bytes.size();
  const uint64_t head = loadUpTo8(bytes.data(), n);
  const uint64_t tail = n > 8 ? loadUpTo8(bytes.data() + n - 8, 8) : 0;
  uint64_t mixed = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
  mixed ^= mixed >> 29;
  return static_cast<size_t>(mixed * 0xBF58476D1CE4E5B9ull >> 32) & mask;
}

}  // namespace

TextPool::TextPool(size_t maxEntries) {
  if (maxEntries == 0) return;
  const size_t slots = std::bit_ceil(maxEntries);
  slots_ = std::make_unique<FCString[]>(slots);
  slotMask_ = slots - 1;
}

void TextPool::assign(FCString& out, std::string_view bytes) {
  if (bytes.empty()) {
    if (out.capacity() != 0) out = FCString();
    return;
  }
  if (!slots_) {
    out.assign(kOwnBlock, bytes);
    return;
  }
  FCString& slot = slots_[slotOf(bytes, slotMask_)];
  if (slot.view() != bytes) slot.assign(kOwnBlock, bytes);
  out = slot;
}

FCString TextPool::text(std::string_view bytes) {
  FCString out;
  assign(out, bytes);
  return out;
}

}  // namespace yumetsu
