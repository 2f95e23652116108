#pragma once
// Mixing one output block from the blocks of the channels playing: each sample scaled by its
// channel's volume (0 to 256, 256 unchanged) with an arithmetic shift, so 128 gives the floor
// of the exact half; a channel whose two volumes are both 0 is skipped. The sum of several
// channels is clamped to 16 bits instead of wrapping; one channel alone needs no clamp (a
// scaled sample always fits), and no channel gives silence.

#include <cstdint>
#include <span>

#include "media/audio_block.h"

namespace yumetsu {

struct MixSource {
  std::span<const int16_t, kAudioBlockValues> block;  // left, right, …
  int leftVolume = 256;
  int rightVolume = 256;
};

// Mixes sources into out; returns how many contributed.
int mixAudioBlock(std::span<const MixSource> sources, std::span<int16_t, kAudioBlockValues> out);

}  // namespace yumetsu
