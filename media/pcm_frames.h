#pragma once
// PCM samples of a wave (8-bit unsigned or 16-bit signed, mono or stereo, at 44.1, 22.05 or
// 11.025 kHz) as the mixer's 44.1 kHz 16-bit stereo frames: mono goes to both channels and
// each frame is repeated to reach 44.1 kHz.

#include <cstddef>
#include <cstdint>
#include <span>

#include "media/wave_file.h"

namespace yumetsu {

// Whether pcmToMixerFrames converts samples of this layout (format tag 1, 8 or 16 bits, one or
// two channels, a rate the mixer repeats, a block alignment of one frame).
[[nodiscard]] bool pcmConvertible(const WaveLayout& layout);

struct PcmConversion {
  size_t inputFrames = 0;   // whole input frames taken from samples
  size_t outputFrames = 0;  // frames written to out
};

// Converts as many whole input frames of samples as out has room for (out holds left, right,
// …). Nothing when the layout is not convertible.
PcmConversion pcmToMixerFrames(const WaveLayout& layout, std::span<const uint8_t> samples,
                               std::span<int16_t> out);

}  // namespace yumetsu
