/*
 * Sums each source's channels, multiplied by their volume and shifted right 8 bits, into 32-bit
 * totals. It then clamps them to 16 bits and returns how many sources contributed.
 */
#include "media/audio_mix.h"

#include <algorithm>
#include <array>

namespace yumetsu {

int mixAudioBlock(std::span<const MixSource> sources, std::span<int16_t, kAudioBlockValues> out) {
  std::array<int32_t, kAudioBlockValues> sum{};
  int contributed = 0;
  for (const MixSource& source : sources) {
    // A source silent on both channels is skipped and not counted.
    if (source.leftVolume + source.rightVolume == 0) continue;
    for (size_t i = 0; i < kAudioBlockValues; i += 2) {
      sum[i] += (source.leftVolume * source.block[i]) >> 8;
      sum[i + 1] += (source.rightVolume * source.block[i + 1]) >> 8;
    }
    ++contributed;
  }
  for (size_t i = 0; i < kAudioBlockValues; ++i)
    out[i] = static_cast<int16_t>(std::clamp(sum[i], int32_t(-32768), int32_t(32767)));
  return contributed;
}

}  // namespace yumetsu
