// IMA ADPCM: codes worked by hand from the standard tables, the clamps at both ends, and an
// encoder and decoder that stay in step over a real signal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "media/ima_adpcm.h"

namespace yumetsu {
namespace {

TEST(ImaAdpcm, CodesMoveThePredictorAndTheStepAsTheTablesSay) {
  ImaAdpcmState state;
  // Step 7: code 7 adds 0 + 7 + 3 + 1 = 11 and moves the index by 8 (step 16).
  EXPECT_EQ(state.decode(7), 11);
  EXPECT_EQ(state.stepIndex, 8);
  // Step 16: code 0xC subtracts 2 + 16 = 18 and moves the index by 2 (step 19).
  EXPECT_EQ(state.decode(0xC), -7);
  EXPECT_EQ(state.stepIndex, 10);
  // Code 0 adds step >> 3 = 2 and moves the index back by one; the high bits are ignored.
  EXPECT_EQ(state.decode(0xF0), -5);
  EXPECT_EQ(state.stepIndex, 9);
  state.reset();
  EXPECT_EQ(state.predictor, 0);
  EXPECT_EQ(state.stepIndex, 0);
}

TEST(ImaAdpcm, PredictorAndIndexStayWithinTheirRanges) {
  ImaAdpcmState state;
  for (int i = 0; i < 200; ++i) state.decode(7);
  EXPECT_EQ(state.predictor, 32767);
  EXPECT_EQ(state.stepIndex, 88);
  for (int i = 0; i < 200; ++i) state.decode(0xF);
  EXPECT_EQ(state.predictor, -32768);
  for (int i = 0; i < 200; ++i) state.decode(0);
  EXPECT_EQ(state.stepIndex, 0);
}

TEST(ImaAdpcm, EncoderAndDecoderStayInStepOverASignal) {
  ImaAdpcmState encoder;
  ImaAdpcmState decoder;
  int worst = 0;
  for (int i = 0; i < 22050; ++i) {
    const auto sample = static_cast<int16_t>(std::lround(12000 * std::sin(i * 0.0627)));
    const uint8_t code = encoder.encode(sample);
    ASSERT_LT(code, 16);
    const int16_t decoded = decoder.decode(code);
    ASSERT_EQ(decoded, encoder.predictor);
    if (i > 100) worst = std::max(worst, std::abs(decoded - sample));  // past the start-up
  }
  EXPECT_LT(worst, 400);  // a 220 Hz tone at 22.05 kHz follows within a few percent
}

}  // namespace
}  // namespace yumetsu
