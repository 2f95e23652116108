/*
 * Scrambles stored .ymg data in place with ten byte exchanges, whose places both directions
 * recompute from the key and the data size.
 */
#include "media/ymg_scramble.h"

#include <array>
#include <random>
#include <utility>

namespace yumetsu {

namespace {

constexpr int kExchanges = 10;

std::array<std::pair<size_t, size_t>, kExchanges> exchanges(int32_t key, size_t size) {
  uint32_t state = static_cast<uint32_t>(key);
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;  // the low bits of an LCG are weak
  };
  std::array<std::pair<size_t, size_t>, kExchanges> places;
  for (auto& p : places) {
    // Callers check ymgKeyScrambles first, so size is at least 256 here and the modulo never
    // divides by zero.
    p.first = next() % size;
    p.second = next() % size;
  }
  return places;
}

}  // namespace

void scrambleYmgData(std::span<uint8_t> data, int32_t key) {
  if (!ymgKeyScrambles(key, data.size())) return;
  for (const auto& [a, b] : exchanges(key, data.size())) std::swap(data[a], data[b]);
}

void unscrambleYmgData(std::span<uint8_t> data, int32_t key) {
  if (!ymgKeyScrambles(key, data.size())) return;
  const auto places = exchanges(key, data.size());
  // The order is reversed because exchanges may share a place: (0,1) then (1,2) turn ABC into BCA,
  // and (1,2) then (0,1) bring it back.
  for (auto it = places.rbegin(); it != places.rend(); ++it)
    std::swap(data[it->first], data[it->second]);
}

int32_t drawYmgKey() {
  std::random_device device;
  for (;;) {
    const auto key = static_cast<int32_t>(device());
    if (key != 0 && key != -1) return key;
  }
}

}  // namespace yumetsu
