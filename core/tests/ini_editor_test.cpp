// Editing INI text in place: name matching, removal and the refusals that keep the text readable.
#include "core/ini_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "core/encoding.h"

namespace yumetsu {

namespace {

std::string cp932(std::string_view utf8) { return utf8ToCp932(utf8).text; }

TEST(IniEditor, SectionsAndKeysMatchLikeThePlayersReader) {
  const std::string text = cp932("[A]\nk=1\n[a]\nk=2\n[表]\nＫ=3\nk = 4 \n;k=5\n");
  IniEditor editor(text);
  // The first section and key of a name count; ASCII case is ignored, blanks are no part.
  EXPECT_EQ(editor.value("a", "K"), "1");
  EXPECT_EQ(editor.value(cp932("表"), "k"), "4");
  EXPECT_EQ(editor.value(cp932("表"), cp932("ｋ")), std::nullopt);  // full-width case is not folded
  EXPECT_EQ(editor.value("none", "k"), std::nullopt);
  EXPECT_EQ(editor.text(), text);

  // Removing takes every line of the key in the section, comments stay.
  EXPECT_TRUE(editor.remove(cp932("表"), "K"));
  EXPECT_FALSE(editor.remove(cp932("表"), "K"));
  EXPECT_EQ(editor.text(), cp932("[A]\nk=1\n[a]\nk=2\n[表]\nＫ=3\n;k=5\n"));
}

TEST(IniEditor, RefusesWhatWouldReadBackAsSomethingElse) {
  IniEditor editor("[s]\r\n");
  for (auto [section, key, value] :
       {std::tuple{"s", "k", "a\rb"}, std::tuple{"s", "k", "a\nb"}, std::tuple{"s", "k\n", "v"},
        std::tuple{"s]x", "k", "v"}, std::tuple{"", "k", "v"}, std::tuple{"s", "", "v"},
        std::tuple{"s", "k=x", "v"}, std::tuple{"s", "[k", "v"}, std::tuple{"s", ";k", "v"},
        std::tuple{"s", "k;x", "v"}, std::tuple{"s", "k;", "v"},
        // a lead byte left alone at the end would take the header's "]" as its trail
        std::tuple{"s\x98", "k", "v"}, std::tuple{"\x81\x81\x81", "k", "v"},
        std::tuple{"s\x98 ", "k", "v"}})
    EXPECT_FALSE(editor.set(section, key, value)) << section << "/" << key << "/" << value;
  EXPECT_FALSE(editor.set("s", "k", std::string_view("a\0b", 3)));
  EXPECT_EQ(editor.text(), "[s]\r\n");
  // A value may hold "=", "[" and ";": only a line's start or its first "=" has a meaning.
  EXPECT_TRUE(editor.set("s", "k", "=[;]"));
  EXPECT_EQ(editor.value("s", "k"), "=[;]");
  // A whole double-byte character at the end of a section name is a name like any other,
  // its trail byte a lead-byte value ("\x81\x81") or "\\" ("表" is 0x95 0x5C).
  for (const std::string& section : {std::string("s\x81\x81"), cp932("s表")}) {
    EXPECT_TRUE(editor.set(section, "k", "v"));
    EXPECT_EQ(editor.value(section, "k"), "v");
  }
}

}  // namespace

}  // namespace yumetsu
