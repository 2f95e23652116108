#pragma once
// The line-start rule (kinsoku): characters that may not begin a line. A rule is given as a
// CP932 text of those characters; lookups are by 16-bit character code (a single byte as
// itself, a double-byte character as lead << 8 | trail).

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class LineStartRule {
public:
  LineStartRule() = default;  // forbids nothing
  explicit LineStartRule(std::string_view characters);

  // True when a line may not begin with the character.
  bool forbids(uint16_t code) const {
    return !bits_.empty() && (bits_[code >> 6] >> (code & 63) & 1) != 0;
  }
  // The characters as given.
  const FCString& characters() const { return characters_; }

private:
  FCString characters_;
  std::vector<uint64_t> bits_;  // 65536 bits once a character is set
};

// The table every text area of the chart view gets: 45 characters followed by 62 more codes,
// most of them user-defined characters (F0xx) of the game font. 107 characters in all (two of
// them twice).
FCString editorLineStartCharacters();

}  // namespace yumetsu
