/*
 * Checks the CP932 lead-byte test against its two byte ranges. It then checks that FCString's
 * block walk, forEachChar, reports the same (offset, code) pairs as a cursor walk built from seek,
 * currentChar and nextChar. The comparison runs on random texts from chosen start points and on a
 * visitor that stops early.
 */
#include "core/cp932_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

namespace {

TEST(Cp932Walk, LeadByteTestMatchesTheTwoRanges) {
  for (int b = 0; b < 256; ++b) {
    const bool expected = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(isCp932LeadByte(static_cast<unsigned char>(b)), expected) << std::hex << b;
  }
}

// (offset, code) of every character, as the byte-by-byte cursor walk finds them.
std::vector<std::pair<int, uint16_t>> cursorWalk(const FCString& text, int from) {
  std::vector<std::pair<int, uint16_t>> out;
  FCString walker = text;
  walker.seek(from);
  // atEnd is checked before reading, so an empty text, or a start at its end, yields no pairs.
  do {
    if (walker.atEnd()) break;
    out.emplace_back(walker.cursor(), walker.currentChar());
  } while (walker.nextChar());
  return out;
}

std::vector<std::pair<int, uint16_t>> blockWalk(const FCString& text, int from) {
  std::vector<std::pair<int, uint16_t>> out;
  const int end = text.forEachChar(
      [&](uint16_t code, size_t at) {
        out.emplace_back(static_cast<int>(at), code);
        return true;
      },
      from);
  // A walk that is never stopped must return the text's length.
  EXPECT_EQ(end, text.length());
  return out;
}

// Texts rich in runs of lead-byte values of every length, across 64-byte block edges.
TEST(Cp932Walk, BlockWalkFindsTheSameCharactersAsTheCursorWalk) {
  std::mt19937 random(7);
  // Indices 2 to 6 of the pool are the lead-byte values. The first branch below draws only from
  // them, leadShare percent of the time.
  const unsigned char pool[] = {'a', '\\', 0x81, 0x88, 0x9F, 0xE0, 0xFC, 0x40, 0x5C, 0xA0, 0xFD};
  for (int round = 0; round < 400; ++round) {
    // Lengths run from 0 to 699 bytes, so a text crosses up to ten 64-byte block edges.
    std::string bytes(random() % 700, '\0');
    const int leadShare = static_cast<int>(random() % 100);
    for (char& c : bytes)
      c = static_cast<char>(static_cast<int>(random() % 100) < leadShare
                                ? pool[2 + random() % 5]
                                : pool[random() % std::size(pool)]);
    const FCString text{std::string_view(bytes)};
    // Start at a character boundary found by the cursor walk.
    const auto all = cursorWalk(text, 0);
    // The start is taken from the boundaries the cursor walk found, so both walks begin on the
    // same character.
    const int from = all.empty() ? 0 : all[random() % all.size()].first;
    ASSERT_EQ(blockWalk(text, from), cursorWalk(text, from)) << "round " << round;
  }
}

TEST(Cp932Walk, StopsWhereTheVisitorSays) {
  const FCString text =
      FCString(std::string_view("ab\x95\x5C"
                                "cd"));  // a b 表 c d
  std::vector<uint16_t> seen;
  const int stop = text.forEachChar([&](uint16_t code, size_t) {
    seen.push_back(code);
    // Returning false at 0x955C ends the walk, and the result is that character's offset, 2, not
    // the offset past it.
    return code != 0x955C;
  });
  EXPECT_EQ(stop, 2);
  EXPECT_EQ(seen, (std::vector<uint16_t>{'a', 'b', 0x955C}));
  // An empty text returns 0 without calling the visitor.
  EXPECT_EQ(FCString().forEachChar([](uint16_t, size_t) { return true; }), 0);
}

}  // namespace

}  // namespace yumetsu
