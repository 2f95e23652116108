#pragma once
// A character registry and a parsing context for the message-group tests.

#include <string>
#include <string_view>

#include "core/encoding.h"
#include "registry/ux_character_table.h"
#include "scenario/message_group_text.h"

namespace yumetsu {

inline std::string sjis(std::string_view utf8) { return utf8ToCp932(utf8).text; }
inline FCString sjisText(std::string_view utf8) { return FCString(std::string_view(sjis(utf8))); }

// The system characters, 太郎 as 4 and 先生 as 6.
struct CharacterFixture {
  UxCharacterTable characters;

  CharacterFixture() {
    characters.setPath(FCString("/nonexistent/def.characters.txt"));
    characters.fillDefaults();
    add(4, "太郎");
    add(6, "先生");
  }
  void add(int32_t id, std::string_view utf8Name) {
    UxCharacter c;
    c.id = id;
    c.name = sjisText(utf8Name);
    characters.registerCharacter(c);
  }
  MessageGroupContext context(int32_t threshold = 0, bool novel = false) const {
    return MessageGroupContext{characters, threshold, novel};
  }
};

}  // namespace yumetsu
