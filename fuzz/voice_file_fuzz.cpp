// Feeds arbitrary bytes to the voice-format reader and decodes every block it accepts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/voice_blocks.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VoiceBlockReader reader(std::span<const uint8_t>(data, size));
  std::array<int16_t, kVoiceBlockValues> out{};
  size_t blocks = 0;
  while (reader.next(out) != 0) ++blocks;
  if (blocks > reader.blockCount()) __builtin_trap();
  return 0;
}
