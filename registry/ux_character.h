#pragma once
// UxCharacter: one registered character of the project.

#include <cstdint>

#include "core/fc_string.h"

namespace yumetsu {

struct UxCharacter {
  // Bits of flags.
  static constexpr int32_t kFlagVoice = 0x1;      // the character has a voice
  static constexpr int32_t kFlagNoKeyword = 0x2;  // the name is not added to the picture keywords

  int32_t id = -1;   // 0..252; -1 while unset
  FCString name;     // the true name by which messages are matched
  FCString profile;  // free text; a line break is held as the two characters "\n"
  int32_t flags = 0;

  bool hasVoice() const { return (flags & kFlagVoice) != 0; }
};

}  // namespace yumetsu
