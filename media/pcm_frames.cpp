/*
 * Converts PCM wave samples into the mixer's interleaved 16-bit stereo frames. pcmConvertible
 * gates pcmToMixerFrames. Each input frame is read one sample at a time, mono is copied to the
 * right channel, and each pair is written mixerRepeatOf(rate) times.
 */
#include "media/pcm_frames.h"

#include <algorithm>

namespace yumetsu {

namespace {

constexpr uint16_t kPcmTag = 1;

int16_t sampleAt(const uint8_t* at, uint16_t bits) {
  // For 8 bits, 128 is taken off and the result scaled by 256: 0 → -32768, 128 → 0, 255 → 32512.
  // For 16 bits the sample is little-endian, low byte first.
  if (bits == 8) return static_cast<int16_t>((at[0] - 128) * 256);  // 8-bit PCM is unsigned
  return static_cast<int16_t>(at[0] | at[1] << 8);
}

}  // namespace

bool pcmConvertible(const WaveLayout& layout) {
  // A rate for which mixerRepeatOf gives 0 is not taken. The blockAlign check makes each step of
  // blockAlign bytes land on the start of a frame.
  return layout.fault == WaveFault::None && layout.formatTag == kPcmTag &&
         (layout.bitsPerSample == 8 || layout.bitsPerSample == 16) &&
         (layout.channels == 1 || layout.channels == 2) && mixerRepeatOf(layout.rate) != 0 &&
         layout.blockAlign == layout.channels * layout.bitsPerSample / 8;
}

PcmConversion pcmToMixerFrames(const WaveLayout& layout, std::span<const uint8_t> samples,
                               std::span<int16_t> out) {
  PcmConversion done;
  if (!pcmConvertible(layout)) return done;
  const size_t repeat = size_t(mixerRepeatOf(layout.rate));
  const size_t bytesPerSample = layout.bitsPerSample / 8;
  // Bounded both by whole input frames and by output room, since each input frame needs 2 × repeat
  // values. For example, repeat 2 and 100 output values allow 25 input frames. A partial frame at
  // the end of samples is left unread.
  done.inputFrames = std::min(samples.size() / layout.blockAlign, out.size() / (2 * repeat));
  for (size_t f = 0; f < done.inputFrames; ++f) {
    const uint8_t* frame = samples.data() + f * layout.blockAlign;
    const int16_t left = sampleAt(frame, layout.bitsPerSample);
    const int16_t right =
        layout.channels == 2 ? sampleAt(frame + bytesPerSample, layout.bitsPerSample) : left;
    for (size_t r = 0; r < repeat; ++r) {
      out[2 * done.outputFrames] = left;
      out[2 * done.outputFrames + 1] = right;
      ++done.outputFrames;
    }
  }
  return done;
}

}  // namespace yumetsu
