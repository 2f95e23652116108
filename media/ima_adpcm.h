#pragma once
// IMA ADPCM: 4-bit codes for 16-bit samples, each code a step up or down from the previous
// sample, the step growing and shrinking with the codes (the standard 89-entry step table and
// index adjustments). The voice format and IMA ADPCM waves both use it; the state runs on
// from sample to sample until a caller resets it.

#include <cstdint>

namespace yumetsu {

struct ImaAdpcmState {
  int predictor = 0;  // the last sample, -32768 to 32767
  int stepIndex = 0;  // 0 to 88

  void reset() { *this = ImaAdpcmState(); }
  // The sample code (its low 4 bits) stands for; the state moves on to it.
  int16_t decode(uint8_t code);
  // The code that comes nearest to sample from here; the state moves on as decode(code) does,
  // so an encoder and a decoder fed its codes stay in step.
  uint8_t encode(int16_t sample);
};

}  // namespace yumetsu
