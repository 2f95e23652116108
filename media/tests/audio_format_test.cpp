// Telling an audio file's format: the extensions that decide alone, the leading bytes of each
// kind, and the files that cannot be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/testing/temp_dir.h"
#include "media/audio_format.h"

namespace yumetsu {
namespace {

std::string le32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// A RIFF wave whose "fmt " chunk (format tag tag) follows a chunk of padding bytes.
std::string wave(uint16_t tag, uint32_t padding = 0) {
  std::string fmt = "fmt " + le32(16) + std::string{char(tag), char(tag >> 8)} +
                    std::string(14, '\0');
  std::string pad = padding ? "LIST" + le32(padding) + std::string(padding, 'x') : "";
  std::string body = "WAVE" + pad + fmt + "data" + le32(0);
  return "RIFF" + le32(uint32_t(body.size())) + body;
}

TEST(AudioFormat, LeadingBytesTellTheKind) {
  const struct {
    const char* name;
    std::string bytes;
    AudioFormat expected;
  } cases[] = {
      {"PCM wave", wave(1), kAudioPcm},
      {"IMA ADPCM wave", wave(17), kAudioImaAdpcm},
      {"Microsoft ADPCM wave", wave(2), kAudioUnsupported},
      {"fmt after another chunk", wave(1, 100), kAudioPcm},
      {"fmt beyond the first 1024 bytes", wave(1, 1100), kAudioUnsupported},
      {"chunk size running past the end", "RIFF" + le32(4) + "WAVE" + "LIST" + le32(0xFFFFFFF0),
       kAudioUnsupported},
      {"RIFF that is no wave", "RIFF" + le32(4) + "AVI " + std::string(20, '\0'),
       kAudioUnsupported},
      {"MP3 frame", std::string("\xFF\xFB\x92\x64", 4) + std::string(100, '\0'), kAudioMp3},
      {"MP3 behind an ID3 tag", "ID3" + std::string(100, '\0'), kAudioUnsupported},
      {"ASF header", le32(0x75B22630) + std::string(12, '\0'), kAudioWindowsMedia},
      {"Ogg stream", "OggS" + std::string(40, '\0'), kAudioVorbis},
      {"empty", "", kAudioUnsupported},
      {"text", "hello", kAudioUnsupported},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(audioFormatOfBytes({data, c.bytes.size()}), c.expected);
  }
}

TEST(AudioFormat, ExtensionsDecideBeforeTheBytesAndUnreadableFilesAreMissing) {
  TempDir dir;
  const std::string ogg = "OggS" + std::string(40, '\0');
  const struct {
    const char* name;
    const char* content;  // null: no such file
    AudioFormat expected;
  } cases[] = {
      {"voice.v", nullptr, kAudioVoice},  // the extension alone decides
      {"VOICE.V", "", kAudioVoice},
      {"music.OGG", "not ogg at all", kAudioVorbis},
      {"music.bin", ogg.c_str(), kAudioVorbis},
      {"effect.wav", "plain text", kAudioUnsupported},
      {"gone.wav", nullptr, kAudioMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.content) dir.write(c.name, c.content);
    EXPECT_EQ(detectAudioFormat(FCString(std::string_view(dir.file(c.name)))), c.expected);
  }
  // A folder is no audio file to read.
  dir.write("folder.wav/inside", "x");
  EXPECT_EQ(detectAudioFormat(FCString(std::string_view(dir.file("folder.wav")))), kAudioMissing);
}

}  // namespace
}  // namespace yumetsu
