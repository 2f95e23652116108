// The addresses a Launcher may open.
#include "core/launcher.h"

#include <gtest/gtest.h>

namespace yumetsu {

namespace {

// Only the http and https schemes count, in any letter case; an empty text, another scheme, or a
// blank or line break anywhere is refused.
TEST(WebAddress, OnlyHttpAndHttpsWithoutBlanks) {
  for (const char* address : {"http://a.example", "HTTPS://a.example/x?y=1"})
    EXPECT_TRUE(isWebAddress(address)) << address;
  for (const char* address : {"file:///etc/passwd", "setup.exe", "javascript:alert(1)", "",
                              "http://a b", "https://a\n", "ftp://a"})
    EXPECT_FALSE(isWebAddress(address)) << address;
}

}  // namespace

}  // namespace yumetsu
