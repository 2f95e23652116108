/*
 * Tells an audio file's format, first by its extension and then from up to kAudioSniffBytes
 * leading bytes. A RIFF wave is classed by walking its chunks to the first "fmt " tag. MP3, ASF
 * and Ogg are told by fixed leading bytes. A file that cannot be opened or read is kAudioMissing.
 */
#include "media/audio_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "core/fc_path_name.h"
#include "core/native_path.h"
#include "media/byte_reader.h"

namespace yumetsu {

namespace {

// False when the text would run past the end, so short input never matches.
bool startsWith(std::span<const uint8_t> bytes, size_t at, std::string_view text) {
  return bytes.size() >= at + text.size() &&
         std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// The wave format tags with a decoder.
struct WaveTag {
  uint16_t tag;
  AudioFormat format;
};
constexpr WaveTag kWaveTags[] = {{1, kAudioPcm}, {17, kAudioImaAdpcm}};

// A RIFF wave's format: the tag of the first "fmt " chunk lying within the bytes.
AudioFormat waveFormat(std::span<const uint8_t> bytes) {
  const ByteReader read(bytes);
  // Chunks start after the 12-byte header of "RIFF", a size and "WAVE".
  size_t at = 12;
  while (read.has(at, 8)) {
    const uint32_t size = read.u32(at + 4, "chunk size");
    if (startsWith(bytes, at, "fmt ")) {
      if (!read.has(at + 8, 2)) return kAudioUnsupported;
      const uint16_t tag = read.u16(at + 8, "format tag");
      for (const WaveTag& known : kWaveTags)
        if (known.tag == tag) return known.format;
      return kAudioUnsupported;
    }
    // Compared by subtraction so a huge size cannot overflow at. For example, with 100 bytes and a
    // chunk at 12 of size 90, the walk stops because 90 > 80.
    if (size > bytes.size() - at - 8) break;  // the next chunk lies beyond what was read
    at += 8 + size;
  }
  return kAudioUnsupported;
}

// The extensions that decide the format by themselves.
struct ExtensionFormat {
  std::string_view extension;  // compared ignoring case
  AudioFormat format;
};
constexpr ExtensionFormat kExtensionFormats[] = {{"v", kAudioVoice}, {"ogg", kAudioVorbis}};

}  // namespace

AudioFormat audioFormatOfBytes(std::span<const uint8_t> leading) {
  // Only the first kAudioSniffBytes count, so a longer span is judged the same as
  // detectAudioFormat's prefix read.
  const std::span<const uint8_t> bytes = leading.first(std::min(leading.size(), kAudioSniffBytes));
  if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return waveFormat(bytes);
  if (startsWith(bytes, 0, "\xFF\xFB\x92")) return kAudioMp3;
  if (ByteReader(bytes).has(0, 4) && ByteReader(bytes).u32(0, "ASF identifier") == 0x75B22630)
    return kAudioWindowsMedia;
  if (startsWith(bytes, 0, "OggS")) return kAudioVorbis;
  return kAudioUnsupported;
}

AudioFormat detectAudioFormat(const FCString& path) {
  const FCPathName name(path);
  // Extensions decide before any open, so a missing ".v" file still reports kAudioVoice rather
  // than kAudioMissing.
  for (const ExtensionFormat& entry : kExtensionFormats)
    if (name.hasExtension(FCString(entry.extension))) return entry.format;

  const NativePath native = toNativePath(path);
  if (!native) return kAudioMissing;
  const int fd = ::open(native.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kAudioMissing;
  std::array<uint8_t, kAudioSniffBytes> leading{};
  size_t filled = 0;
  // Loops because read may return fewer bytes than asked. A file shorter than the buffer stops at
  // end of file and is judged on the bytes it has.
  while (filled < leading.size()) {
    const ssize_t n = ::read(fd, leading.data() + filled, leading.size() - filled);
    if (n < 0) {
      ::close(fd);
      return kAudioMissing;
    }
    if (n == 0) break;
    filled += size_t(n);
  }
  ::close(fd);
  return audioFormatOfBytes(std::span(leading.data(), filled));
}

}  // namespace yumetsu
