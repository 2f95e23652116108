// Writing voice files: each kind read back by the voice reader (the plain kinds exactly, IMA
// ADPCM within its error), silent blocks, the short last block, and the limits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "media/voice_blocks.h"
#include "media/voice_encoder.h"

namespace yumetsu {
namespace {

// A tone of frames frames at the kind's input, the second block's worth silent (within 3).
std::vector<int16_t> toneWithASilentBlock(const VoiceInput& input, size_t frames) {
  const size_t perBlock = input.rate == 22050 ? 1024 : 2048;
  std::vector<int16_t> samples;
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < input.channels; ++c) {
      const bool quiet = f >= perBlock && f < 2 * perBlock;
      samples.push_back(quiet ? int16_t(f % 7 - 3)
                              : int16_t(std::lround(9000 * std::sin(f * 0.05 + c))));
    }
  return samples;
}

// The 44.1 kHz stereo frames the whole file decodes to.
std::vector<int16_t> decodeWhole(const std::vector<uint8_t>& file) {
  VoiceBlockReader reader(file);
  std::vector<int16_t> all;
  std::array<int16_t, kVoiceBlockValues> out{};
  while (size_t frames = reader.next(out)) all.insert(all.end(), out.begin(), out.begin() + 2 * frames);
  EXPECT_EQ(reader.fault(), VoiceFault::None);
  return all;
}

TEST(VoiceEncoder, EveryKindReadsBackAtTheMixersRate) {
  const struct {
    int kind;
    int tolerance;  // largest difference allowed on the input's own samples
  } cases[] = {{kVoiceAdpcm22Mono, 700}, {kVoiceStereo44, 0}, {kVoiceStereo22, 0},
               {kVoiceMono22, 0},        {kVoiceMono44, 0},   {kVoiceMono44Too, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const VoiceInput input = voiceInputOf(c.kind);
    const size_t perBlock = input.rate == 22050 ? 1024 : 2048;
    const size_t frames = perBlock * 2 + perBlock / 2 + 1;  // the last block part full
    const std::vector<int16_t> samples = toneWithASilentBlock(input, frames);
    const VoiceEncoding encoded = encodeVoice(c.kind, samples, 3);
    ASSERT_EQ(encoded.fault, VoiceEncodeFault::None);
    // Three blocks, the middle one silent; the last holds what is left.
    EXPECT_EQ(encoded.bytes[4] | encoded.bytes[5] << 8, 3);
    EXPECT_EQ(size_t(encoded.bytes[6] | encoded.bytes[7] << 8), perBlock / 2 + 1);

    EXPECT_EQ(encoded.bytes[8 + 1 + (c.kind == kVoiceAdpcm22Mono ? perBlock / 2 : perBlock * input.channels * 2)], 0)
        << "the middle block is silent";
    const std::vector<int16_t> decoded = decodeWhole(encoded.bytes);
    const size_t repeat = input.rate == 22050 ? 2 : 1;  // output frames per input frame
    ASSERT_EQ(decoded.size(), 2 * repeat * frames);
    int worst = 0;
    for (size_t f = 0; f < frames; ++f) {
      const bool quiet = f >= perBlock && f < 2 * perBlock;
      // ADPCM starts from rest (at the start and after silence) and needs a few steps to
      // reach the tone.
      const bool fromRest = f < 64 || (f >= 2 * perBlock && f < 2 * perBlock + 64);
      if (c.kind == kVoiceAdpcm22Mono && fromRest) continue;
      for (int side = 0; side < 2; ++side) {
        // The input's own sample is the last of the output frames it becomes.
        const int16_t got = decoded[2 * (f * repeat + repeat - 1) + side];
        const int16_t want = quiet ? 0 : samples[f * input.channels + (input.channels == 2 ? side : 0)];
        worst = std::max(worst, std::abs(got - want));
      }
    }
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST(VoiceEncoder, SilenceBecomesSilentBlocksOnly) {
  const std::vector<int16_t> quiet(1024 * 5, 2);
  const VoiceEncoding encoded = encodeVoice(kVoiceMono22, quiet, 2);
  ASSERT_EQ(encoded.fault, VoiceEncodeFault::None);
  EXPECT_EQ(encoded.bytes, (std::vector<uint8_t>{0, 0, 0, 0, 5, 0, 0, 4, 0, 0, 0, 0, 0}));
  // Just above the threshold is sound.
  EXPECT_EQ(encodeVoice(kVoiceMono22, quiet, 1).bytes[8], 4);
}

TEST(VoiceEncoder, RefusesKindsItDoesNotKnowAndInputsTooLongForTheHeader) {
  EXPECT_EQ(encodeVoice(4, std::vector<int16_t>(10), 0).fault, VoiceEncodeFault::UnknownKind);
  EXPECT_EQ(voiceInputOf(7).rate, 0);
  // 65,536 blocks of 2048 frames: refused before a sample is read, so a short buffer serves.
  const std::vector<int16_t> few(4);
  const std::span<const int16_t> tooMany(few.data(), size_t(65536) * 2048);
  const VoiceEncoding encoded = encodeVoice(kVoiceMono44, tooMany, 0);
  EXPECT_EQ(encoded.fault, VoiceEncodeFault::TooLong);
  EXPECT_TRUE(encoded.bytes.empty());
}

}  // namespace
}  // namespace yumetsu
