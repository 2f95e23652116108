/*
 * Decodes and encodes 4-bit ADPCM codes against a running predictor and step index. Encoding picks
 * a code bit by bit and then runs decode on it, so both sides walk the same states.
 */
#include "media/ima_adpcm.h"

#include <algorithm>

namespace yumetsu {

namespace {

constexpr int16_t kStepSizes[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// How a code's magnitude (its low 3 bits) moves the step index.
constexpr int kIndexAdjustments[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

}  // namespace

int16_t ImaAdpcmState::decode(uint8_t code) {
  const int step = kStepSizes[stepIndex];
  // Starting from step / 8 and adding step, step / 2 and step / 4 for the set bits approximates
  // (magnitude + 0.5) · step / 4. For example, step 7 with code 5 gives 0 + 7 + 1 = 8.
  int difference = step >> 3;
  if (code & 4) difference += step;
  if (code & 2) difference += step >> 1;
  if (code & 1) difference += step >> 2;
  // Bit 3 is the sign, and the result is clamped to the 16-bit range.
  predictor = std::clamp(code & 8 ? predictor - difference : predictor + difference, -32768, 32767);
  // Clamping keeps the index within the 89-entry table, e.g. index 0 with code 5 moves to 4.
  stepIndex = std::clamp(stepIndex + kIndexAdjustments[code & 7], 0, 88);
  return static_cast<int16_t>(predictor);
}

uint8_t ImaAdpcmState::encode(int16_t sample) {
  int difference = sample - predictor;
  uint8_t code = 0;
  if (difference < 0) {
    code = 8;
    difference = -difference;
  }
  int step = kStepSizes[stepIndex];
  // Successive approximation: each bit is set when the remaining difference reaches step, step / 2
  // or step / 4 in turn.
  for (uint8_t bit = 4; bit != 0; bit >>= 1) {
    if (difference >= step) {
      code |= bit;
      difference -= step;
    }
    step >>= 1;
  }
  // The state is advanced by the decoder's own arithmetic rather than the encoder's remainder, so
  // rounding cannot make the two drift apart.
  decode(code);
  return code;
}

}  // namespace yumetsu
