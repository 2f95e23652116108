// PCM samples as the mixer's frames: sample sizes, channels, rates, and what is not converted.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "media/pcm_frames.h"

namespace yumetsu {
namespace {

// blockAlign is channels × bits / 8 in integer arithmetic. Stereo 16-bit gives 4, while the 4-bit
// mono layout built below gives 0.
WaveLayout pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  WaveLayout layout;
  layout.formatTag = 1;
  layout.channels = channels;
  layout.rate = rate;
  layout.bitsPerSample = bits;
  layout.blockAlign = uint16_t(channels * bits / 8);
  return layout;
}

// Output is interleaved int16 stereo at 44.1 kHz. Lower rates repeat frames: 22.05 kHz doubles
// each frame and 11.025 kHz turns one mono sample into 4 frames, which is 8 values.
TEST(PcmFrames, EachLayoutBecomesStereoAt44k) {
  const std::vector<uint8_t> sixteen = {0x10, 0x00, 0xF0, 0xFF, 0x20, 0x00, 0xE0, 0xFF};  // 16, -16, 32, -32
  // Unsigned 8-bit samples map to (v − 128) × 256. So 128 gives 0, 0 gives −32768, 255 gives 127 ×
  // 256 = 32512, and 129 gives 256.
  const std::vector<uint8_t> eight = {128, 0, 255, 129};
  const struct {
    const char* name;
    WaveLayout layout;
    std::vector<uint8_t> samples;
    std::vector<int16_t> expected;
  } cases[] = {
      {"16-bit stereo 44.1 kHz", pcm(2, 44100, 16), sixteen, {16, -16, 32, -32}},
      {"16-bit mono 44.1 kHz", pcm(1, 44100, 16), sixteen, {16, 16, -16, -16, 32, 32, -32, -32}},
      {"16-bit stereo 22.05 kHz", pcm(2, 22050, 16), sixteen, {16, -16, 16, -16, 32, -32, 32, -32}},
      {"16-bit mono 11.025 kHz", pcm(1, 11025, 16), {0x10, 0x00}, {16, 16, 16, 16, 16, 16, 16, 16}},
      {"8-bit stereo", pcm(2, 44100, 8), eight, {0, -32768, 32512, 256}},
      {"half a frame at the end is left", pcm(2, 44100, 16), {0x10, 0x00, 0xF0, 0xFF, 0x20}, {16, -16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Prefilling with 99 makes any slot the conversion did not write stand out.
    std::vector<int16_t> out(64, 99);
    const PcmConversion done = pcmToMixerFrames(c.layout, c.samples, out);
    // outputFrames counts stereo frames, so it is half the number of int16 values.
    EXPECT_EQ(done.outputFrames * 2, c.expected.size());
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + long(c.expected.size())), c.expected);
  }
}

TEST(PcmFrames, StopsWhereTheOutputIsFullAndConvertsNothingItCannot) {
  std::vector<int16_t> out(6);  // room for three frames: one 22.05 kHz stereo frame and a half
  const std::vector<uint8_t> samples(16, 0);
  const PcmConversion done = pcmToMixerFrames(pcm(2, 22050, 16), samples, out);
  // The 16 bytes hold four stereo 16-bit input frames, and each one needs two output frames. The
  // first uses slots 0 and 1. The second would need a fourth frame, so it is not converted at all.
  EXPECT_EQ(done.inputFrames, 1u);
  EXPECT_EQ(done.outputFrames, 2u);

  WaveLayout adpcm = pcm(1, 22050, 4);
  adpcm.formatTag = 17;
  // 48 kHz, three channels, 24-bit samples and format tag 17 are all refused. For each of them the
  // conversion writes no frames.
  const WaveLayout refused[] = {pcm(2, 48000, 16), pcm(3, 44100, 16), pcm(1, 44100, 24), adpcm};
  for (const WaveLayout& layout : refused) {
    EXPECT_FALSE(pcmConvertible(layout));
    EXPECT_EQ(pcmToMixerFrames(layout, samples, out).outputFrames, 0u);
  }
}

}  // namespace
}  // namespace yumetsu
