/*
 * Walks the RIFF chunks that follow the 12-byte "RIFF"/"WAVE" preamble. Format fields come from
 * each "fmt " chunk, and the walk stops at the first "data" chunk that comes after one. Every
 * chunk body is clipped to the bytes actually present. mixerRepeatOf maps a sample rate to a
 * repeat count.
 */
#include "media/wave_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "media/byte_reader.h"

namespace yumetsu {

namespace {

bool idAt(std::span<const uint8_t> b, size_t at, std::string_view id) {
  // The bounds check comes first, so memcmp never reads past the buffer.
  return b.size() >= at + 4 && std::memcmp(b.data() + at, id.data(), 4) == 0;
}

struct RateRepeat {
  uint32_t rate;
  int repeat;
};
constexpr RateRepeat kRateRepeats[] = {{44100, 1}, {22050, 2}, {11025, 4}};

constexpr size_t kPlainFormatBytes = 16;  // tag, channels, rate, byte rate, align, bits

}  // namespace

WaveLayout readWaveLayout(std::span<const uint8_t> bytes) {
  WaveLayout layout;
  if (!idAt(bytes, 0, "RIFF") || !idAt(bytes, 8, "WAVE")) {
    layout.fault = WaveFault::NotWave;
    return layout;
  }
  const ByteReader read(bytes);
  bool haveFormat = false;
  size_t at = 12;
  while (read.has(at, 8)) {
    const uint32_t size = read.u32(at + 4, "chunk size");
    const size_t body = at + 8;
    // A chunk claiming 1000 bytes with only 600 left counts as 600 bytes present.
    const size_t present = std::min<size_t>(size, bytes.size() - body);
    if (idAt(bytes, at, "fmt ")) {
      // A format chunk too short for the plain fields ends the walk.
      if (present < kPlainFormatBytes) break;
      layout.formatTag = read.u16(body, "format tag");
      layout.channels = read.u16(body + 2, "channels");
      layout.rate = read.u32(body + 4, "rate");
      layout.blockAlign = read.u16(body + 12, "block alignment");
      layout.bitsPerSample = read.u16(body + 14, "bits per sample");
      // The extension of IMA ADPCM: its size, then the samples in one block.
      if (present >= kPlainFormatBytes + 4)
        layout.samplesPerBlock = read.u16(body + 18, "samples per block");
      if (layout.channels == 0 || layout.blockAlign == 0 || layout.bitsPerSample == 0) {
        layout.fault = WaveFault::BadFormat;
        return layout;
      }
      haveFormat = true;
    } else if (idAt(bytes, at, "data")) {
      // Samples that come before any format chunk end the walk with NoFormat.
      if (!haveFormat) break;
      layout.dataOffset = body;
      layout.dataBytes = present;
      return layout;
    }
    if (size > bytes.size() - body) break;  // a chunk running past the end ends the walk
    // For a 15-byte chunk, the next header starts 16 bytes after its body.
    at = body + size + (size & 1);           // chunks are padded to an even size
    if (at > bytes.size()) break;
  }
  layout.fault = haveFormat ? WaveFault::NoData : WaveFault::NoFormat;
  return layout;
}

int mixerRepeatOf(uint32_t rate) {
  for (const RateRepeat& entry : kRateRepeats)
    if (entry.rate == rate) return entry.repeat;
  return 0;
}

}  // namespace yumetsu
