#pragma once
// The kind of an audio file, which chooses its decoder: told by the file's extension first and
// then by its first bytes. The codes are those the sound commands and the registries store.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

enum AudioFormat : int {
  kAudioMissing = -2,      // the file cannot be opened (missing or broken)
  kAudioUnsupported = -1,  // no decoder reads it
  kAudioPcm = 0,           // RIFF wave, format tag 1
  kAudioImaAdpcm = 1,      // RIFF wave, format tag 17
  kAudioMp3 = 2,           // MPEG-1 Layer III, 128 kbit/s 44.1 kHz frames without CRC at 0
  kAudioWindowsMedia = 3,  // an ASF header (no decoder here: reported as unsupported)
  kAudioVorbis = 4,        // Ogg Vorbis
  kAudioVoice = 5,         // the voice format ".v" (or Ogg Vorbis named ".v")
};

// How many leading bytes detectAudioFormat looks at.
inline constexpr size_t kAudioSniffBytes = 1024;

// The format the leading bytes of a file tell (at most kAudioSniffBytes of them are looked
// at): a RIFF wave by the format tag of its "fmt " chunk when that lies within those bytes,
// MP3, ASF or Ogg by their first bytes; kAudioUnsupported otherwise.
[[nodiscard]] AudioFormat audioFormatOfBytes(std::span<const uint8_t> leading);

// The format of the file at path (a stored path): "v" and "ogg" extensions (any case) decide
// without opening it; otherwise its leading bytes do, and a file that cannot be read is
// kAudioMissing.
[[nodiscard]] AudioFormat detectAudioFormat(const FCString& path);

}  // namespace yumetsu
