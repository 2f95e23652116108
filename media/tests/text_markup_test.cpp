// Colour and style markup: codes, colour order, the state rules, delimiters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encoding.h"
#include "media/line_start_rule.h"
#include "media/markup.h"

namespace yumetsu {

namespace {

std::string cp932(const std::string& utf8) {
  TextConversion c = utf8ToCp932(utf8);
  EXPECT_TRUE(c.ok) << utf8;
  return c.text;
}

std::string utf8(const FCString& text) { return cp932ToUtf8(text.view()).text; }

// A run as the tests write it: text, colour (-1: default) and "B", "I", "U" letters.
struct ExpectedRun {
  std::string text;
  int64_t colour;
  std::string styles;
  friend bool operator==(const ExpectedRun&, const ExpectedRun&) = default;
};

std::ostream& operator<<(std::ostream& out, const ExpectedRun& r) {
  return out << "{" << r.text << ", " << std::hex << r.colour << std::dec << ", " << r.styles
             << "}";
}

std::vector<ExpectedRun> runsOf(const std::vector<StyledRun>& runs) {
  std::vector<ExpectedRun> out;
  for (const StyledRun& r : runs) {
    std::string styles = std::string(r.style.bold ? "B" : "") + (r.style.italic ? "I" : "") +
                         (r.style.underline ? "U" : "");
    out.push_back({utf8(r.text), r.style.defaultColour ? -1 : int64_t{r.style.colour}, styles});
  }
  return out;
}

std::vector<ExpectedRun> parseMessage(const std::string& text) {
  return runsOf(parseMarkup(cp932(text), messageDelimiters()));
}

TEST(Markup, CodesColoursAndStyleRules) {
  struct Case {
    const char* text;
    std::vector<ExpectedRun> runs;
  };
  const Case cases[] = {
      // bold green, then plain in the default colour
      {"⊆BOLD,0x00C000⊇abc⊆NORMAL,-1⊇def", {{"abc", 0x00C000, "B"}, {"def", -1, ""}}},
      // 0xRRGGBB is stored as 0x00BBGGRR: blue and red swap places
      {"⊆0x0000FF⊇blue", {{"blue", 0xFF0000, ""}}},
      {"⊆0xFF0000⊇red", {{"red", 0x0000FF, ""}}},
      {"⊆0x123456⊇x", {{"x", 0x563412, ""}}},
      // styles end at every code; the colour stays until a code changes it
      {"⊆B⊇a⊆0xFF0000⊇b", {{"a", -1, "B"}, {"b", 0x0000FF, ""}}},
      {"⊆0xFF0000⊇a⊆B⊇b⊆N,-1⊇c", {{"a", 0x0000FF, ""}, {"b", 0x0000FF, "B"}, {"c", -1, ""}}},
      {"⊆0x00D000,B⊇x⊆N⊇y", {{"x", 0x00D000, "B"}, {"y", 0x00D000, ""}}},
      // lower case letters, any of the three separators, unknown tokens
      {"⊆b⊇x⊆i u⊇y⊆U\tXYZ,I⊇z", {{"x", -1, "B"}, {"y", -1, "IU"}, {"z", -1, "IU"}}},
      {"a⊆NORMAL⊇b", {{"a", -1, ""}, {"b", -1, ""}}},
      // no code: the text unchanged
      {"コードのない文。", {{"コードのない文。", -1, ""}}},
      // a code never closed takes the rest of the text
      {"前⊆B,0xFF0000 後", {{"前", -1, ""}}},
      {"⊆B⊇太字⊆", {{"太字", -1, "B"}}},
      // empty segments give no run
      {"⊆B⊇⊆I⊇x⊆-1⊇", {{"x", -1, "I"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseMessage(c.text), c.runs) << c.text;
}

TEST(Markup, DelimitersAreFoundOnlyAtCharacterBoundaries) {
  // "＝" is 0x81 0x81 and "ｺ" is 0xBA: the bytes 0x81 0xBA in the middle are the code of "⊆".
  const std::string text = cp932("＝ｺ⊆B⊇x");
  ASSERT_NE(text.find(cp932("⊆")), text.rfind(cp932("⊆")));
  EXPECT_EQ(runsOf(parseMarkup(text, messageDelimiters())),
            (std::vector<ExpectedRun>{{"＝ｺ", -1, ""}, {"x", -1, "B"}}));
}

TEST(Markup, EmptyDelimitersMeanTheDefaultPair) {
  const std::string text = cp932("【0xFF0000】移動先シナリオ名【-1】 ⊆B⊇");
  EXPECT_EQ(runsOf(parseMarkup(text, MarkupDelimiters{})),
            (std::vector<ExpectedRun>{{"移動先シナリオ名", 0x0000FF, ""}, {" ⊆B⊇", -1, ""}}));
  EXPECT_EQ(utf8(plainText(parseMarkup(text, defaultDelimiters()))), "移動先シナリオ名 ⊆B⊇");
}

TEST(LineStartRule, EditorTableHoldsTheCharactersAndTheUserDefinedCodes) {
  const FCString table = editorLineStartCharacters();
  EXPECT_EQ(table.charCount(), 45 + 62);
  const LineStartRule rule(table.view());
  for (const char* c : {"。", "ー", "ッ", "♪", "～", "　", "―", "？"}) {
    const std::string bytes = cp932(c);
    const uint16_t code =
        static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) << 8 | static_cast<uint8_t>(bytes[1]));
    EXPECT_TRUE(rule.forbids(code)) << c;
  }
  for (uint16_t code : {uint16_t{'^'}, uint16_t{')'}, uint16_t{'-'}, uint16_t{0xF040},
                        uint16_t{0xF05C}, uint16_t{0xF0A8}})
    EXPECT_TRUE(rule.forbids(code)) << std::hex << code;
  for (uint16_t code : {uint16_t{'a'}, uint16_t{'('}, uint16_t{0xF047}, uint16_t{0x82A0} /* あ */})
    EXPECT_FALSE(rule.forbids(code)) << std::hex << code;
  EXPECT_FALSE(LineStartRule().forbids('.'));
}

}  // namespace

}  // namespace yumetsu
