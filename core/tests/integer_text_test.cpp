#include "core/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

namespace {

struct Case {
  std::string_view text;
  uint32_t bits;  // the expected 32 bits; the signed reading is the same bits
};

// Prefixes, signs, blanks, stops, and the 64-bit read cut to its low 32 bits.
constexpr Case kCases[] = {
    {"", 0},
    {"0", 0},
    {"42", 42},
    {"+42", 42},
    {"-42", static_cast<uint32_t>(-42)},
    {"  \t17", 17},
    {"12abc", 12},
    {"abc", 0},
    {"-", 0},
    {" - 5", 0},  // a blank between the sign and the digits stops the reading
    {"0x1A", 26},
    {"0x1a", 26},
    {"0x1G", 1},
    {"0x", 0},     // two bytes: decimal, "0" then a stop
    {"0xG1", 0},   // no hex digit after the prefix: decimal
    {"0X1A", 0},   // the prefix is lower case only
    {" 0x1A", 0},  // the prefix must open the text
    {"-0x1A", 0},
    {"0b101", 5},
    {"0b", 0},
    {"0b2", 0},
    {"0b1012", 5},
    {"0xFFFFFFFF", 0xFFFFFFFFu},
    {"4294967295", 0xFFFFFFFFu},
    {"-1", 0xFFFFFFFFu},
    {"4294967296", 0},
    {"4294967297", 1},
    {"-2147483648", 0x80000000u},
    {"2147483648", 0x80000000u},
    {"0x123456789", 0x23456789u},
    {"18446744073709551617", 1},  // 2^64 + 1 wraps to 1
    {"0b11111111111111111111111111111111", 0xFFFFFFFFu},
    {"007", 7},
    {"-0", 0},
    {"--1", 0},
    {" 4", 4},
    {"4 ", 4},
    {"150", 150},
    {"1073750562", 1073750562},
    {"-2147483649", 0x7FFFFFFFu},
    {"999999999999999999", 0xA763FFFFu},   // 18 digits
    {"9999999999999999999", 0x89E7FFFFu},  // 19 digits: wraps in 64 bits
    {"-99999999999999999999", 0x9CF00001u},
};

TEST(IntegerText, ReadsTheTableAsSignedAndUnsigned) {
  for (const Case& c : kCases) {
    EXPECT_EQ(readUnsigned32(c.text), c.bits) << '"' << c.text << '"';
    EXPECT_EQ(readInteger32(c.text), static_cast<int32_t>(c.bits)) << '"' << c.text << '"';
  }
  EXPECT_EQ(readInteger32("-2147483648"), INT32_MIN);
  EXPECT_EQ(readInteger32("0xFFFFFFFF"), -1);
}

TEST(IntegerText, FCStringReadsTheSameWayAndFromTheCursor) {
  for (const Case& c : kCases) {
    const FCString text(c.text);
    EXPECT_EQ(text.toUnsigned(), c.bits) << '"' << c.text << '"';
    EXPECT_EQ(text.toInteger(), static_cast<int32_t>(c.bits)) << '"' << c.text << '"';
  }
  FCString line("width=0x20");
  line.seek(6);
  EXPECT_EQ(line.toInteger(), 0);
  EXPECT_EQ(line.toInteger(true), 32);
  EXPECT_EQ(line.toUnsigned(true), 32u);
}

}  // namespace

}  // namespace yumetsu
