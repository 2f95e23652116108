/*
 * Implements FCBit over a byte vector sized by storageBytes; each single-bit access goes through
 * byteIndex for the bounds check and maskOf for the most-significant-first mask.
 */
#include "core/fc_bit.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "core/diagnostic.h"

namespace yumetsu {

namespace {

const char kContext[] = "FCBit";

uint8_t maskOf(uint32_t index) { return static_cast<uint8_t>(0x80u >> (index % 8)); }

}  // namespace

uint32_t FCBit::storageBytes(uint32_t bitCount) {
  // Example: 64 bits give 8 bytes; 20 bits give (20/8/4+1)*4 = 4; 40 bits give (5/4+1)*4 = 8.
  if (bitCount % 32 == 0) return bitCount / 8;
  return (bitCount / 8 / 4 + 1) * 4;
}

FCBit::FCBit(uint32_t bitCount) : bitCount_(bitCount) {
  // Refused before allocating, since indexes are int and could not reach a higher bit.
  if (bitCount > INT32_MAX) throw NotEnoughMemoryException(kContext);
  try {
    bytes_.assign(storageBytes(bitCount), 0);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryException(kContext);
  }
}

size_t FCBit::byteIndex(int index) const {
  if (index < 0 || static_cast<uint32_t>(index) >= bitCount_) throw OutOfBoundException(kContext);
  return static_cast<size_t>(index) / 8;
}

void FCBit::set(int index) {
  const size_t at = byteIndex(index);
  bytes_[at] |= maskOf(static_cast<uint32_t>(index));
}

void FCBit::clear(int index) {
  const size_t at = byteIndex(index);
  bytes_[at] &= static_cast<uint8_t>(~maskOf(static_cast<uint32_t>(index)));
}

bool FCBit::test(int index) const {
  const size_t at = byteIndex(index);
  return (bytes_[at] & maskOf(static_cast<uint32_t>(index))) != 0;
}

void FCBit::clearAll() { std::fill(bytes_.begin(), bytes_.end(), 0); }

int FCBit::findFirstClear(int from) const {
  for (uint32_t i = from < 0 ? 0 : static_cast<uint32_t>(from); i < bitCount_; ++i) {
    // A byte is skipped only at a byte boundary, when all eight bits are set and lie within
    // bitCount_; the loop's ++i supplies the eighth step.
    if (i % 8 == 0 && bytes_[i / 8] == 0xFF && i + 8 <= bitCount_) {  // a full byte: skip it
      i += 7;
      continue;
    }
    if ((bytes_[i / 8] & maskOf(i)) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace yumetsu
