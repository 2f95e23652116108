#pragma once
// The layout of a RIFF wave file: its format chunk ("fmt ") and where its samples ("data")
// lie. Every size is checked against the bytes present, so a damaged file is refused with its
// fault, never read past its end.

#include <cstddef>
#include <cstdint>
#include <span>

namespace yumetsu {

enum class WaveFault {
  None,
  NotWave,         // no "RIFF" … "WAVE" at the start
  NoFormat,        // no complete "fmt " chunk before the samples
  BadFormat,       // no channels, no block alignment, or no bits per sample
  NoData,          // no "data" chunk
};

struct WaveLayout {
  WaveFault fault = WaveFault::None;
  uint16_t formatTag = 0;  // 1 PCM, 17 IMA ADPCM, …
  uint16_t channels = 0;
  uint32_t rate = 0;  // samples per second per channel
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t samplesPerBlock = 0;  // IMA ADPCM: samples per channel in one block (0 when absent)
  size_t dataOffset = 0;         // where the samples begin
  size_t dataBytes = 0;          // how many bytes of samples are present (a "data" chunk that
                                 // claims more than the file holds is cut to what is there)
};

// Reads the layout of the wave file held whole in bytes.
[[nodiscard]] WaveLayout readWaveLayout(std::span<const uint8_t> bytes);

// How many output frames of 44.1 kHz each input frame becomes: 1 at 44100, 2 at 22050, 4 at
// 11025; 0 for any other rate (resampled instead).
[[nodiscard]] int mixerRepeatOf(uint32_t rate);

}  // namespace yumetsu
