// The integer fields of records: the plain-decimal reading gives readInteger32's value for
// every field, plain or not.

#include <gtest/gtest.h>

#include <string_view>

#include "core/integer_text.h"
#include "scenario/rld_encoding.h"

namespace {

TEST(RldEncoding, FieldIntegersReadAsTheFrameworkReadsThem) {
  const std::string_view fields[] = {
      "", "0", "7", "-1", "150", "1073750562", "007", "-0", "-", "--1", "+3", " 4", "4 ",
      "12abc", "0x1F", "0b101", "0x", "4294967295", "4294967296", "-2147483649",
      "999999999999999999",    // 18 digits
      "9999999999999999999",   // 19 digits: wraps in 64 bits
      "-99999999999999999999", "18446744073709551617",
  };
  for (std::string_view field : fields)
    EXPECT_EQ(rldFieldInteger(field), readInteger32(field)) << "\"" << field << "\"";
}

}  // namespace
