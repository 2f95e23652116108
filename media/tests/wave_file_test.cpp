// The layout of RIFF wave files: the format and where the samples lie, chunks skipped and
// padded, and damaged files refused with their fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/wave_file.h"

namespace yumetsu {
namespace {

// Little-endian helpers: le16 gives the low byte first, and le32 gives the low half then the high
// half, so le32(0x12345678) yields the bytes 78 56 34 12.
std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }
std::string le32(uint32_t v) { return le16(uint16_t(v)) + le16(uint16_t(v >> 16)); }

// The size field is the body's own size unless a nonzero claimed size replaces it. An odd body
// gets one zero pad byte that the size does not count: "abc" is stored as 3 body bytes plus a
// zero, with the size still 3.
std::string chunk(const std::string& id, const std::string& body, uint32_t claimed = 0) {
  return id + le32(claimed ? claimed : uint32_t(body.size())) + body + std::string(body.size() % 2, '\0');
}
// The byte rate is derived as rate × align. For 22050 Hz with 4-byte frames that is 88200. Any
// extension bytes follow the sixteen bytes of fixed fields.
std::string format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t align, uint16_t bits,
                   const std::string& extension = "") {
  return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) +
                           le16(bits) + extension);
}
// The RIFF size counts the "WAVE" tag plus every chunk, hence 4 + chunks.size().
std::string riff(const std::string& chunks) {
  return "RIFF" + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

// The string's bytes are viewed as a byte span for the reader, without building another buffer.
WaveLayout layoutOf(const std::string& file) {
  return readWaveLayout({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
}

TEST(WaveFile, FormatAndSamplesAreFound) {
  // An odd-sized chunk (padded) before the format, another between format and samples.
  const std::string file = riff(chunk("junk", "abc") + format(1, 2, 22050, 4, 16) +
                                chunk("LIST", "info") + chunk("data", std::string(40, 'x')));
  const WaveLayout layout = layoutOf(file);
  EXPECT_EQ(layout.fault, WaveFault::None);
  EXPECT_EQ(layout.formatTag, 1);
  EXPECT_EQ(layout.channels, 2);
  EXPECT_EQ(layout.rate, 22050u);
  EXPECT_EQ(layout.blockAlign, 4);
  EXPECT_EQ(layout.bitsPerSample, 16);
  EXPECT_EQ(layout.dataBytes, 40u);
  // dataOffset indexes the whole file, so substr at it must land exactly on the 40-byte body after
  // the two skipped chunks.
  EXPECT_EQ(file.substr(layout.dataOffset, 40), std::string(40, 'x'));

  // IMA ADPCM names its samples per block in the format's extension.
  const WaveLayout adpcm =
      layoutOf(riff(format(17, 1, 22050, 512, 4, le16(2) + le16(1017)) + chunk("data", "ab")));
  EXPECT_EQ(adpcm.fault, WaveFault::None);
  EXPECT_EQ(adpcm.samplesPerBlock, 1017);

  // A data chunk claiming more than the file holds gives what is there.
  const std::string cut = riff(format(1, 1, 44100, 2, 16)) + "data" + le32(1000000) + "abcd";
  EXPECT_EQ(layoutOf(cut).dataBytes, 4u);
}

TEST(WaveFile, DamagedFilesAreRefusedWithTheirFault) {
  const struct {
    const char* name;
    std::string file;
    WaveFault fault;
  } cases[] = {
      {"empty", "", WaveFault::NotWave},
      {"no WAVE", "RIFF" + le32(4) + "AVI ", WaveFault::NotWave},
      {"no fmt", riff(chunk("data", "abcd")), WaveFault::NoFormat},
      {"fmt cut short", riff(chunk("fmt ", "abcdefgh")), WaveFault::NoFormat},
      {"zero channels", riff(format(1, 0, 44100, 4, 16) + chunk("data", "ab")), WaveFault::BadFormat},
      {"zero block alignment", riff(format(1, 2, 44100, 0, 16) + chunk("data", "ab")),
       WaveFault::BadFormat},
      {"no data", riff(format(1, 2, 44100, 4, 16)), WaveFault::NoData},
      {"a chunk size running past the end",
       riff(format(1, 2, 44100, 4, 16) + "LIST" + le32(0xFFFFFFF0) + "xx"), WaveFault::NoData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layoutOf(c.file).fault, c.fault);
  }
}

// Rates that 44100 Hz reaches by repeating frames give the repeat count (22050 gives 2, 11025
// gives 4). Any other rate, including 0, gives 0.
TEST(WaveFile, RatesTheMixerRepeatsAndTheRestForResampling) {
  EXPECT_EQ(mixerRepeatOf(44100), 1);
  EXPECT_EQ(mixerRepeatOf(22050), 2);
  EXPECT_EQ(mixerRepeatOf(11025), 4);
  EXPECT_EQ(mixerRepeatOf(48000), 0);
  EXPECT_EQ(mixerRepeatOf(0), 0);
}

}  // namespace
}  // namespace yumetsu
