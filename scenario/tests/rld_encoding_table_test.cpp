// Which fixed record shape each command code is written with, pinned by a table written out by
// hand, code by code: a code moved into the wrong list of the encoding table shows up here as
// the one code whose shape changed.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "scenario/command_catalog.h"
#include "scenario/rld_encoding.h"

namespace yumetsu {

namespace {

// The shape of every code, ten to a row:
//   "-"     no record
//   "T"     the whole parameter text as one string, the layout version as variant
//   "T0"    the same with variant 0
//   "I/S"   I integers and S strings cut at commas, variant 0; "I/Sv": the layout version
//   "id"    one integer, the item's id
//   "lib"   no record; the parameters set the library list
//   "*"     chosen by the item (layout version, aux, id or text): more than one rule
// clang-format off
constexpr const char* kShapeOfCode[] = {
    /*   0 */ "-",    "-",    "-",    "-",    "-",    "*",    "*",    "7/0",  "*",    "-",
    /*  10 */ "*",    "T0",   "T0",   "*",    "-",    "-",    "-",    "*",    "2/0",  "id",
    /*  20 */ "*",    "*",    "*",    "*",    "-",    "-",    "-",    "-",    "*",    "0/0",
    /*  30 */ "2/0v", "-",    "T",    "*",    "4/0",  "*",    "1/0",  "*",    "*",    "8/0",
    /*  40 */ "T",    "T",    "T",    "T",    "T",    "1/1",  "T",    "*",    "T0",   "T",
    /*  50 */ "*",    "2/0",  "4/0",  "1/0",  "4/0",  "1/0",  "*",    "*",    "*",    "6/0v",
    /*  60 */ "2/0v", "-",    "T0",   "T0",   "T",    "7/0",  "T0",   "T",    "T0",   "T0",
    /*  70 */ "T0",   "*",    "*",    "T",    "*",    "*",    "*",    "-",    "*",    "0/0",
    /*  80 */ "8/0",  "8/0",  "10/0", "0/0",  "T0",   "T0",   "*",    "T",    "2/0",  "-",
    /*  90 */ "T0",   "*",    "*",    "1/0",  "*",    "*",    "-",    "6/0",  "6/0",  "3/0",
    /* 100 */ "T",    "2/0",  "T",    "*",    "-",    "T0",   "*",    "T0",   "5/0",  "T",
    /* 110 */ "4/0",  "-",    "8/1",  "*",    "*",    "T",    "T",    "3/0",  "9/0",  "4/0",
    /* 120 */ "3/0",  "13/0", "3/0",  "14/0", "-",    "3/0",  "2/0",  "1/0",  "1/0",  "*",
    /* 130 */ "2/0",  "2/0",  "-",    "-",    "T",    "T0",   "15/0", "-",    "2/0",  "4/0",
    /* 140 */ "0/0",  "T0",   "6/0",  "T0",   "1/0",  "2/0",  "lib",  "6/0",  "1/0",  "2/0",
    /* 150 */ "3/0",  "T0",   "T0",   "2/0",  "*",    "T0",   "-",    "T0",   "1/0",  "2/0",
    /* 160 */ "T0",   "T0",   "2/0",  "T0",   "T0",   "1/0",  "1/0",  "T0",   "T0",   "T0",
    /* 170 */ "T0",   "T0",   "T0",   "T0",   "T0",   "T0",   "T0",   "2/0",  "2/0",  "7/0",
    /* 180 */ "*",    "5/0",  "3/0",  "2/0",  "1/0",  "1/0",  "*",    "3/0",  "7/0",  "T",
    /* 190 */ "T",    "T0",   "T0",   "5/0",  "2/0",  "-",    "T0",   "T",    "T0",   "T0",
    /* 200 */ "T0",   "-",    "-",    "*",    "T0",   "T0",   "T0",   "1/0",  "-",    "T0",
    /* 210 */ "T0",   "*",    "-",    "-",    "-",    "-",    "T0",   "T0",   "-",    "T0",
    /* 220 */ "T",    "T0",   "T0",   "T0",   "T0",   "T0",   "T0",   "T0",   "-",    "-",
    /* 230 */ "T0",   "T0",   "-",    "-",    "T",    "-",    "T",    "T0",   "-",    "-",
    /* 240 */ "-",    "-",    "-",    "-",    "-",    "-",    "-",    "-",    "-",    "-",
    /* 250 */ "-",    "-",    "-",    "-",    "-",    "-",    "-",    "-",    "-",    "-",
    /* 260 */ "-",    "-",    "-",    "-",    "-",    "-",    "-",
};
// clang-format on
static_assert(std::size(kShapeOfCode) == CommandCatalog::kCount);

// The notation above for a shape; anything it has no word for is spelled out whole, so that
// it never matches.
std::string notation(const RldShape& shape) {
  const bool variantZero = shape.variant == RldVariant::Fixed && shape.fixedVariant == 0;
  const bool layoutVariant = shape.variant == RldVariant::LayoutVersion;
  const std::string counts = std::to_string(shape.integers) + "/" + std::to_string(shape.strings);
  const bool plain = shape.separator == ',' && (variantZero || layoutVariant);
  switch (shape.content) {
    case RldContent::NoRecord:
      if (counts == "0/0" && variantZero) return "-";
      break;
    case RldContent::LibraryList:
      if (counts == "0/0" && variantZero) return "lib";
      break;
    case RldContent::IdInteger:
      if (counts == "1/0" && variantZero) return "id";
      break;
    case RldContent::Fields:
      if (!plain) break;
      if (counts == "0/1") return layoutVariant ? "T" : "T0";
      return counts + (layoutVariant ? "v" : "");
    case RldContent::TextUpToSemicolon:
    case RldContent::LayoutView: break;
  }
  return "content " + std::to_string(static_cast<int>(shape.content)) + " " + counts + " variant " +
         std::to_string(static_cast<int>(shape.variant)) + ":" +
         std::to_string(shape.fixedVariant) + " separator " + std::to_string(shape.separator);
}

TEST(RldEncodingTable, EveryCodeHasItsFixedShapeOrAChoice) {
  for (int code = 0; code < CommandCatalog::kCount; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const std::span<const RldEncodingRule> rules = rldEncodingRules(code);
    const std::string expected = kShapeOfCode[code];
    if (expected == "*") {
      EXPECT_GT(rules.size(), 1u);
      continue;
    }
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(notation(rules[0].shape), expected);
  }
}

}  // namespace

}  // namespace yumetsu
