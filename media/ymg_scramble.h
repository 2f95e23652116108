#pragma once
// The scrambling of stored .ymg data: ten exchanges of two byte places drawn from a
// generator seeded with the key and reduced modulo the data size. Applied only when the key is
// neither -1 nor 0 and the data is at least 256 bytes long. This system's own writer and
// reader are the only parties: the generator is a 32-bit linear congruential one.

#include <cstdint>
#include <span>

namespace yumetsu {

// True when data of this size is scrambled under key.
constexpr bool ymgKeyScrambles(int32_t key, size_t size) {
  return key != -1 && key != 0 && size >= 256;
}

// Applies the exchanges (nothing when ymgKeyScrambles is false).
void scrambleYmgData(std::span<uint8_t> data, int32_t key);
// Undoes scrambleYmgData with the same key.
void unscrambleYmgData(std::span<uint8_t> data, int32_t key);
// A fresh key from the system's random source; never 0 or -1.
int32_t drawYmgKey();

}  // namespace yumetsu
