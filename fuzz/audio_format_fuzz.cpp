// Feeds arbitrary bytes to the audio format detector (the RIFF chunk walk among them).
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/audio_format.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const AudioFormat format = audioFormatOfBytes(std::span<const uint8_t>(data, size));
  if (format < kAudioUnsupported || format > kAudioVoice) __builtin_trap();
  return 0;
}
