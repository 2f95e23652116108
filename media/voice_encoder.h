#pragma once
// Writing the voice format (".v", see voice_blocks.h) from samples already at the kind's rate
// and channel count: blocks of 1024 samples per channel at 22.05 kHz or 2048 at 44.1 kHz, each
// silent one (every sample within ± the threshold) a type-0 block, the others of the kind's
// block type. The IMA ADPCM state runs on from block to block and starts again after silence.

#include <cstdint>
#include <span>
#include <vector>

namespace yumetsu {

// The kinds of voice file the encoder writes, by the number the voice settings store.
enum VoiceKind : int {
  kVoiceAdpcm22Mono = 0,  // type 1 blocks
  kVoiceStereo44 = 1,     // type 2
  kVoiceStereo22 = 2,     // type 3
  kVoiceMono22 = 3,       // type 4
  kVoiceMono44 = 5,       // type 6
  kVoiceMono44Too = 6,    // written as kind 5
};

// The rate and channels a kind's samples are taken at.
struct VoiceInput {
  int rate = 0;      // 22050 or 44100
  int channels = 0;  // 1 or 2
};
// The input a kind takes; rate 0 for a number that is no kind.
[[nodiscard]] VoiceInput voiceInputOf(int kind);

enum class VoiceEncodeFault {
  None,
  UnknownKind,
  TooLong,  // more blocks than the header's 16-bit count holds
};

struct VoiceEncoding {
  VoiceEncodeFault fault = VoiceEncodeFault::None;
  std::vector<uint8_t> bytes;  // the whole file; empty on a fault
};

// Encodes samples (interleaved when stereo, at voiceInputOf(kind)) as a voice file. A sample
// count that does not fill whole frames drops the odd sample.
[[nodiscard]] VoiceEncoding encodeVoice(int kind, std::span<const int16_t> samples,
                                        int silenceThreshold);

}  // namespace yumetsu
