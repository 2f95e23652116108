#include "media/audio_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "core/native_path.h"

namespace yumetsu {

namespace {

uint32_t littleEndian32(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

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
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = littleEndian32(bytes, at + 4);
    if (startsWith(bytes, at, "fmt ")) {
      if (at + 10 > bytes.size()) return kAudioUnsupported;
      const uint16_t tag = uint16_t(bytes[at + 8] | bytes[at + 9] << 8);
      for (const WaveTag& known : kWaveTags)
        if (known.tag == tag) return known.format;
      return kAudioUnsupported;
    }
    if (size > bytes.size() - at - 8) break;  // the next chunk lies beyond what was read
    at += 8 + size;
  }
  return kAudioUnsupported;
}

// The extensions that decide the format by themselves.
struct ExtensionFormat {
  std::string_view extension;  // lower case
  AudioFormat format;
};
constexpr ExtensionFormat kExtensionFormats[] = {{"v", kAudioVoice}, {"ogg", kAudioVorbis}};

bool equalIgnoringAsciiCase(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// The extension of the path's last name (after its last "."), or empty.
std::string_view extensionOf(std::string_view path) {
  const size_t name = path.find_last_of("\\/");
  const std::string_view last = name == std::string_view::npos ? path : path.substr(name + 1);
  const size_t dot = last.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : last.substr(dot + 1);
}

}  // namespace

AudioFormat audioFormatOfBytes(std::span<const uint8_t> leading) {
  const std::span<const uint8_t> bytes = leading.first(std::min(leading.size(), kAudioSniffBytes));
  if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return waveFormat(bytes);
  if (startsWith(bytes, 0, "\xFF\xFB\x92")) return kAudioMp3;
  if (bytes.size() >= 4 && littleEndian32(bytes, 0) == 0x75B22630) return kAudioWindowsMedia;
  if (startsWith(bytes, 0, "OggS")) return kAudioVorbis;
  return kAudioUnsupported;
}

AudioFormat detectAudioFormat(const FCString& path) {
  const std::string_view extension = extensionOf(path.view());
  for (const ExtensionFormat& entry : kExtensionFormats)
    if (equalIgnoringAsciiCase(extension, entry.extension)) return entry.format;

  const NativePath native = toNativePath(path);
  if (!native) return kAudioMissing;
  const int fd = ::open(native.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kAudioMissing;
  std::array<uint8_t, kAudioSniffBytes> leading{};
  size_t filled = 0;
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
