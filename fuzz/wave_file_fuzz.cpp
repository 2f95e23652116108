// Feeds arbitrary bytes to the wave layout reader; what it accepts must lie within the bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/wave_file.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const WaveLayout layout = readWaveLayout(std::span<const uint8_t>(data, size));
  if (layout.fault == WaveFault::None &&
      (layout.dataOffset > size || layout.dataBytes > size - layout.dataOffset ||
       layout.channels == 0 || layout.blockAlign == 0))
    __builtin_trap();
  return 0;
}
