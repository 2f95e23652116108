#pragma once
// The voice format (".v"): an 8-byte header (0, the number of blocks, the number of samples in
// the last block) and blocks of one type byte and a payload, each decoded into up to 2048
// frames of 44.1 kHz 16-bit stereo, the mixer's format.
//
// Block types (payload of a full block; the last block's payload holds only the samples the
// header names):
//   0  none        silence; the IMA ADPCM state starts again
//   1  512 bytes   1024 IMA ADPCM samples, 22.05 kHz mono, high nibble first
//   2  8192 bytes  2048 frames of 44.1 kHz 16-bit stereo
//   3  4096 bytes  1024 frames of 22.05 kHz 16-bit stereo, each frame doubled
//   4  2048 bytes  1024 samples of 22.05 kHz 16-bit mono
//   6  4096 bytes  2048 samples of 44.1 kHz 16-bit mono
// A 22.05 kHz mono sample is preceded by the average of it and the sample before it (the last
// one of the block before, 0 at the start and after silence); mono goes to both channels.
// The ADPCM state runs on from block to block until a silent block.

#include <cstddef>
#include <cstdint>
#include <span>

#include "media/audio_block.h"
#include "media/ima_adpcm.h"

namespace yumetsu {

inline constexpr size_t kVoiceHeaderBytes = 8;
inline constexpr size_t kVoiceBlockFrames = kAudioBlockFrames;  // per decoded block
inline constexpr size_t kVoiceBlockValues = kAudioBlockValues;  // left, right, …

// Why a voice file stopped decoding before its end.
enum class VoiceFault {
  None,
  NotVoice,          // shorter than a header, or its first four bytes are not 0
  UnknownBlockType,  // a type byte the format does not define
  ShortPayload,      // the file ends inside a block
  LastBlockTooLong,  // the header's last-block count is above what a block holds
};

class VoiceBlockReader {
public:
  // Reads the voice file held whole in file (kept by the caller while reading).
  explicit VoiceBlockReader(std::span<const uint8_t> file);

  uint16_t blockCount() const { return blockCount_; }
  uint16_t lastBlockSamples() const { return lastBlockSamples_; }

  // Decodes the next block into out and returns the frames written: kVoiceBlockFrames, fewer
  // for the last block, 0 at the end or when the file is damaged (fault() then says why; no
  // byte past the file is read).
  size_t next(std::span<int16_t, kVoiceBlockValues> out);
  VoiceFault fault() const { return fault_; }

private:
  std::span<const uint8_t> file_;
  size_t at_ = kVoiceHeaderBytes;
  uint16_t blockCount_ = 0;
  uint16_t lastBlockSamples_ = 0;
  uint16_t blocksRead_ = 0;
  ImaAdpcmState adpcm_;
  int16_t previous_ = 0;  // the last 22.05 kHz mono sample, for the halfway sample before the next
  VoiceFault fault_ = VoiceFault::None;
};

}  // namespace yumetsu
