/*
 * Writes a voice file. The kind picks the block type, rate and channels from kKinds, and the
 * samples are cut into blocks. Each block is written either as a lone type-0 byte, when it is
 * silent, or as its type byte plus a payload. An 8-byte zero header comes first, and its counts
 * are filled in once all blocks are written.
 */
#include "media/voice_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "media/byte_reader.h"
#include "media/ima_adpcm.h"

namespace yumetsu {

namespace {

struct KindFormat {
  int kind;
  uint8_t blockType;
  int rate;
  int channels;
};
constexpr KindFormat kKinds[] = {
    {kVoiceAdpcm22Mono, 1, 22050, 1}, {kVoiceStereo44, 2, 44100, 2}, {kVoiceStereo22, 3, 22050, 2},
    {kVoiceMono22, 4, 22050, 1},      {kVoiceMono44, 6, 44100, 1},   {kVoiceMono44Too, 6, 44100, 1},
};
constexpr uint8_t kSilentBlock = 0;
constexpr size_t kMostBlocks = 0xFFFF;

const KindFormat* formatOf(int kind) {
  for (const KindFormat& format : kKinds)
    if (format.kind == kind) return &format;
  return nullptr;
}

}  // namespace

VoiceInput voiceInputOf(int kind) {
  const KindFormat* format = formatOf(kind);
  return format ? VoiceInput{format->rate, format->channels} : VoiceInput{};
}

VoiceEncoding encodeVoice(int kind, std::span<const int16_t> samples, int silenceThreshold) {
  VoiceEncoding result;
  const KindFormat* format = formatOf(kind);
  if (!format) {
    result.fault = VoiceEncodeFault::UnknownKind;
    return result;
  }
  const size_t channels = size_t(format->channels);
  // 1024 frames at 22.05 kHz double to the reader's 2048.
  const size_t framesPerBlock = format->rate == 22050 ? 1024 : 2048;
  const size_t frames = samples.size() / channels;
  // Ceiling division: 2500 frames at 22.05 kHz give 3 blocks, the last holding 452 frames.
  const size_t blocks = (frames + framesPerBlock - 1) / framesPerBlock;
  // The block count must fit the header's 16-bit field.
  if (blocks > kMostBlocks) {
    result.fault = VoiceEncodeFault::TooLong;
    return result;
  }

  std::vector<uint8_t>& out = result.bytes;
  // A header placeholder; bytes 0 to 3 stay 0, as the reader demands.
  out.assign(8, 0);
  ImaAdpcmState adpcm;
  for (size_t block = 0; block < blocks; ++block) {
    const size_t first = block * framesPerBlock;
    const size_t count = std::min(framesPerBlock, frames - first);
    const std::span<const int16_t> values = samples.subspan(first * channels, count * channels);
    const bool silent = std::all_of(values.begin(), values.end(),
                                    [&](int16_t s) { return std::abs(int(s)) <= silenceThreshold; });
    if (silent) {
      out.push_back(kSilentBlock);
      adpcm.reset();
      continue;
    }
    out.push_back(format->blockType);
    if (format->blockType == 1) {
      for (size_t i = 0; i < values.size(); i += 2) {
        const uint8_t high = adpcm.encode(values[i]);
        // With an odd sample count, the last byte's low nibble is 0 and the encoder's state does
        // not advance for it.
        const uint8_t low = i + 1 < values.size() ? adpcm.encode(values[i + 1]) : 0;
        out.push_back(uint8_t(high << 4 | low));
      }
    } else {
      for (int16_t s : values) putU16(out, uint16_t(s));
    }
  }
  // Frames in the last block: for 2500 frames, 2500 − 2 × 1024 = 452; with at most 0xFFFF blocks
  // this fits 16 bits.
  const size_t lastCount = blocks == 0 ? 0 : frames - (blocks - 1) * framesPerBlock;
  out[4] = uint8_t(blocks);
  out[5] = uint8_t(blocks >> 8);
  out[6] = uint8_t(lastCount);
  out[7] = uint8_t(lastCount >> 8);
  return result;
}

}  // namespace yumetsu
