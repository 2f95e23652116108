/*
 * Decodes a voice file block by block: the constructor checks the header and reads both counts,
 * and each next() call looks up the block's type, checks that its payload lies inside the file,
 * moves past it and expands it into 44.1 kHz stereo frames. The ADPCM state and previous_ carry
 * over between calls, so blocks must be read in order, and a silent block resets both. Once a
 * fault is set, every later call returns 0.
 */
#include "media/voice_blocks.h"

#include <algorithm>

namespace yumetsu {

namespace {

// How a block's payload becomes frames.
enum class Layout { Silence, Adpcm22Mono, Stereo44, Stereo22, Mono22, Mono44 };

struct BlockType {
  uint8_t type;
  Layout layout;
  uint16_t samples;  // per channel in a full block, at the payload's own rate
};
constexpr BlockType kBlockTypes[] = {
    {0, Layout::Silence, 2048},  {1, Layout::Adpcm22Mono, 1024}, {2, Layout::Stereo44, 2048},
    {3, Layout::Stereo22, 1024}, {4, Layout::Mono22, 1024},      {6, Layout::Mono44, 2048},
};

// Payload bytes holding samples (per channel) of a layout.
size_t payloadBytes(Layout layout, size_t samples) {
  switch (layout) {
    case Layout::Silence: return 0;
    // Two 4-bit samples share a byte, rounded up: 5 samples take 3 bytes.
    case Layout::Adpcm22Mono: return (samples + 1) / 2;
    case Layout::Stereo44:
    case Layout::Stereo22: return samples * 4;
    case Layout::Mono22:
    case Layout::Mono44: return samples * 2;
  }
  return 0;
}

int16_t sampleAt(const uint8_t* bytes, size_t index) {
  // A little-endian 16-bit value, read as signed.
  return static_cast<int16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

// Integer division truncates toward zero, so halfway(-3, 0) is -1.
int16_t halfway(int16_t from, int16_t to) { return static_cast<int16_t>((from + to) / 2); }

}  // namespace

VoiceBlockReader::VoiceBlockReader(std::span<const uint8_t> file) : file_(file) {
  if (file.size() < kVoiceHeaderBytes || file[0] || file[1] || file[2] || file[3]) {
    fault_ = VoiceFault::NotVoice;
    return;
  }
  blockCount_ = static_cast<uint16_t>(file[4] | file[5] << 8);
  lastBlockSamples_ = static_cast<uint16_t>(file[6] | file[7] << 8);
}

size_t VoiceBlockReader::next(std::span<int16_t, kVoiceBlockValues> out) {
  // The end and a fault both stick: once either holds, every call returns 0.
  if (fault_ != VoiceFault::None || blocksRead_ == blockCount_) return 0;
  if (at_ >= file_.size()) {
    fault_ = VoiceFault::ShortPayload;
    return 0;
  }
  const uint8_t typeByte = file_[at_];
  const BlockType* type = nullptr;
  // Type 5, and any byte missing from kBlockTypes, leaves type null.
  for (const BlockType& known : kBlockTypes)
    if (known.type == typeByte) type = &known;
  if (!type) {
    fault_ = VoiceFault::UnknownBlockType;
    return 0;
  }
  const bool last = blocksRead_ + 1 == blockCount_;
  // Only a last block that is not silent takes the header's count; silence always fills a whole
  // block.
  const size_t samples = last && type->layout != Layout::Silence ? lastBlockSamples_ : type->samples;
  if (samples > type->samples) {
    fault_ = VoiceFault::LastBlockTooLong;
    return 0;
  }
  const size_t bytes = payloadBytes(type->layout, samples);
  // The check above keeps at_ below the file size, so this subtraction cannot wrap; the 1 is the
  // type byte.
  if (bytes > file_.size() - at_ - 1) {
    fault_ = VoiceFault::ShortPayload;
    return 0;
  }
  const uint8_t* payload = file_.data() + at_ + 1;
  // The position moves past the block before decoding, so the next call starts at the following
  // type byte.
  at_ += 1 + bytes;
  ++blocksRead_;

  size_t frames = 0;
  auto put = [&](int16_t left, int16_t right) {
    out[2 * frames] = left;
    out[2 * frames + 1] = right;
    ++frames;
  };
  // A 22.05 kHz mono sample: the halfway sample before it, then it, on both channels.
  auto putDoubledMono = [&](int16_t sample) {
    const int16_t between = halfway(previous_, sample);
    put(between, between);
    put(sample, sample);
    previous_ = sample;
  };
  switch (type->layout) {
    case Layout::Silence:
      adpcm_.reset();
      previous_ = 0;
      // Silence returns a full block of zeros, even when it is the last block.
      std::fill(out.begin(), out.end(), int16_t(0));
      return kVoiceBlockFrames;
    case Layout::Adpcm22Mono:
      for (size_t i = 0; i < samples; ++i) {
        const uint8_t byte = payload[i / 2];
        // Even sample indexes take the high nibble; a last block of 5 samples decodes 3 bytes into
        // 10 frames.
        putDoubledMono(adpcm_.decode(i % 2 == 0 ? byte >> 4 : byte & 0xF));
      }
      break;
    case Layout::Stereo44:
      for (size_t i = 0; i < samples; ++i) put(sampleAt(payload, 2 * i), sampleAt(payload, 2 * i + 1));
      break;
    case Layout::Stereo22:
      for (size_t i = 0; i < samples; ++i) {
        const int16_t left = sampleAt(payload, 2 * i);
        const int16_t right = sampleAt(payload, 2 * i + 1);
        put(left, right);
        // Each 22.05 kHz stereo frame is written twice to reach 44.1 kHz; stereo leaves previous_
        // untouched.
        put(left, right);
      }
      break;
    case Layout::Mono22:
      for (size_t i = 0; i < samples; ++i) putDoubledMono(sampleAt(payload, i));
      break;
    case Layout::Mono44:
      for (size_t i = 0; i < samples; ++i) put(sampleAt(payload, i), sampleAt(payload, i));
      break;
  }
  return frames;
}

}  // namespace yumetsu
