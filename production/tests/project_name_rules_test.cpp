// Project names: the characters and names a project name may not hold.

#include <gtest/gtest.h>

#include "production/project_name_rules.h"
#include "production/tests/production_fixture.h"

namespace yumetsu {

namespace {

TEST(ProjectNameRules, ForbiddenNames) {
  for (const char* forbidden :
       {"\\", "/", ":", "*", "?", "\"", "<", ">", "|", "+", ",", ";", "=", "[", "]"})
    EXPECT_EQ(checkProjectName(FCString(std::string_view(std::string("a") + forbidden + "b"))),
              NameCheck::Forbidden)
        << forbidden;
  EXPECT_EQ(checkProjectName(FCString()), NameCheck::Empty);
  // "." and ".." (they would name a folder and its parent) and control characters too.
  for (const char* name : {".", "..", "a\tb", "a\nb"})
    EXPECT_EQ(checkProjectName(FCString(name)), NameCheck::Forbidden) << name;
  // A double-byte character whose trail byte is "\" (0x5C) or "|" (0x7C) is allowed.
  EXPECT_EQ(checkProjectName(sj("表ポ…")), NameCheck::Ok);
  EXPECT_EQ(checkProjectName(FCString("..a")), NameCheck::Ok);
}

}  // namespace

}  // namespace yumetsu
