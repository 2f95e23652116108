#include "core/fc_string_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::string textOf(int i) {
  std::string text = "text " + std::to_string(i);
  text.append(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
  return text;
}

// Strings carved from shared blocks hold their bytes like any other string, span many blocks,
// and outlive the arena; each block goes with its last string (the leak checker of the
// sanitizer build sees a block left behind).
TEST(FCStringArena, StringsHoldTheirBytesAndOutliveTheArena) {
  std::vector<FCString> strings(20000);
  {
    FCStringArena arena;
    for (size_t i = 0; i < strings.size(); ++i) arena.assign(strings[i], textOf(static_cast<int>(i)));
    FCString zeros;
    arena.assign(zeros, std::string_view("a\0b", 3));
    EXPECT_EQ(zeros.length(), 3);
    EXPECT_EQ(zeros.view(), std::string_view("a\0b", 3));
    FCString empty("old");
    arena.assign(empty, "");
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.capacity(), 0);  // no buffer
    const std::string longText(5000, 'L');  // longer than a block takes: a buffer of its own
    FCString longOne;
    arena.assign(longOne, longText);
    EXPECT_EQ(longOne.str(), longText);
  }
  for (size_t i = 0; i < strings.size(); ++i) {
    ASSERT_EQ(strings[i].str(), textOf(static_cast<int>(i)));
    ASSERT_EQ(strings[i].c_str()[strings[i].length()], '\0');
  }
  // Every other string goes; the rest keep their bytes.
  for (size_t i = 0; i < strings.size(); i += 2) strings[i] = FCString();
  for (size_t i = 1; i < strings.size(); i += 2) ASSERT_EQ(strings[i].str(), textOf(static_cast<int>(i)));
}

// Copy on write: a change moves the text out of the block into a buffer of the string's own,
// whether the string is shared or not; its copies keep the old bytes.
TEST(FCStringArena, ChangesMoveTheTextOut) {
  FCStringArena arena;
  FCString alone, shared;
  arena.assign(alone, "abc");
  arena.assign(shared, "xyz");
  FCString copy = shared;
  alone.append("defghijklmnopqrstuvwxyz0123456789");  // grows past the bytes it had
  shared.append("!");
  EXPECT_EQ(alone, "abcdefghijklmnopqrstuvwxyz0123456789");
  EXPECT_EQ(shared, "xyz!");
  EXPECT_EQ(copy, "xyz");
  copy.clear();
  copy.append('q');
  EXPECT_EQ(copy, "q");
  FCString upper;
  arena.assign(upper, "mixed Case");
  FCString before = upper;
  upper.toUpperAscii();
  EXPECT_EQ(upper, "MIXED CASE");
  EXPECT_EQ(before, "mixed Case");
}

// Copies of block strings may be released from several threads at once.
TEST(FCStringArena, CopiesGoFromAnyThread) {
  std::vector<FCString> strings(2000);
  {
    FCStringArena arena;
    for (size_t i = 0; i < strings.size(); ++i) arena.assign(strings[i], textOf(static_cast<int>(i)));
  }
  std::vector<FCString> copies = strings;
  bool copiesWhole = true;
  std::thread other([&] {
    for (size_t i = 0; i < copies.size(); ++i) copiesWhole &= copies[i].str() == textOf(static_cast<int>(i));
    copies.clear();
  });
  strings.clear();  // the sanitizer build also checks that each block is freed exactly once
  other.join();
  EXPECT_TRUE(copiesWhole);
}

}  // namespace
