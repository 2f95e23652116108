#pragma once
// The unit every decoder delivers and the mixer mixes: 2048 frames of 44.1 kHz 16-bit stereo,
// left and right interleaved (8192 bytes, about 46 ms).

#include <cstddef>

namespace yumetsu {

inline constexpr int kMixerRate = 44100;
inline constexpr size_t kAudioBlockFrames = 2048;
inline constexpr size_t kAudioBlockValues = kAudioBlockFrames * 2;

}  // namespace yumetsu
