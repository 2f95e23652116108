// Mixing: volumes as arithmetic shifts, clipping instead of wrapping, silent channels skipped.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "media/audio_mix.h"

namespace yumetsu {
namespace {

using Block = std::array<int16_t, kAudioBlockValues>;

// A block whose first frames are the given values (left, right, …), the rest 0.
Block blockOf(std::vector<int16_t> first) {
  // The block is zero-initialised, so every value after the given ones is silence.
  Block block{};
  std::copy(first.begin(), first.end(), block.begin());
  return block;
}

std::vector<int16_t> firstValues(const Block& block, size_t n) {
  return {block.begin(), block.begin() + n};
}

// Volumes are out of 256 for each side, applied as an arithmetic shift by 8. Example: at 128, 3
// gives 1 and −3 gives −2, rounding toward minus infinity. With two channels, 100 + (−50) gives
// 50, while 32767 + 32767 stays at 32767.
TEST(AudioMix, VolumesClippingAndSkippedChannels) {
  // The third and fourth values sit at the int16 limits, so any second full-scale channel added to
  // them has to clip.
  const Block loud = blockOf({3, -3, 32767, -32768, 100, 100});
  const Block other = blockOf({1000, 1000, 32767, -32768, -50, 7});
  const struct {
    const char* name;
    std::vector<MixSource> sources;
    int contributed;
    std::vector<int16_t> first;
  } cases[] = {
      {"one channel at full volume is its block", {{loud}}, 1, {3, -3, 32767, -32768, 100, 100}},
      {"128 halves, rounding down", {{loud, 128, 128}}, 1, {1, -2, 16383, -16384, 50, 50}},
      {"left and right volumes apart", {{loud, 0, 256}}, 1, {0, -3, 0, -32768, 0, 100}},
      {"two full-scale channels clip", {{loud}, {other}}, 2, {1003, 997, 32767, -32768, 50, 107}},
      {"a channel at 0/0 is skipped", {{loud, 0, 0}, {other}}, 1, {1000, 1000, 32767, -32768, -50, 7}},
      {"no channel is silence", {}, 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Block out;
    // Filling the output with 99 first shows that each of the first six values is written, even
    // when no channel contributes.
    out.fill(99);
    EXPECT_EQ(mixAudioBlock(c.sources, out), c.contributed);
    EXPECT_EQ(firstValues(out, 6), c.first);
  }
}

}  // namespace
}  // namespace yumetsu
