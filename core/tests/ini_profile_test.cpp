// INI profiles: lookup, and edits that keep every other line.
#include "core/ini_profile.h"

#include <gtest/gtest.h>

namespace yumetsu {

namespace {

TEST(IniProfile, LookupIgnoresCaseAndBlanksButNotTrailBytes) {
  IniProfile profile;
  // "ア" is 0x83 0x41: its trail byte is "A" and must not fold to "a".
  profile.parse(
      "top=0\r\n[ Main ]\r\n; Volume=1\r\n  Volume = 10 \r\nName=a=b\r\n[\x83\x41]\r\nk=1\r\n");
  EXPECT_EQ(profile.value("main", "VOLUME"), "10");
  EXPECT_EQ(profile.value("Main", "name"), "a=b");
  EXPECT_EQ(profile.value("\x83\x41", "k"), "1");
  EXPECT_EQ(profile.value("\x83\x61", "k"), std::nullopt);
  EXPECT_EQ(profile.value("Main", "top"), std::nullopt) << "keys before any section belong to none";
  EXPECT_EQ(profile.value("Missing", "k"), std::nullopt);
  EXPECT_TRUE(profile.hasSection("MAIN"));
}

TEST(IniProfile, SettingKeepsEveryOtherLine) {
  IniProfile profile;
  profile.parse("; head\n[A]\nk=1\n\n[B]\nx=2");
  EXPECT_TRUE(profile.setValue("a", "K", "3"));    // replaced in place
  EXPECT_TRUE(profile.setValue("A", "new", "4"));  // after the section's last line
  EXPECT_TRUE(profile.setValue("C", "y", "5"));    // a new section at the end
  EXPECT_EQ(profile.text(), "; head\n[A]\nK=3\nnew=4\n\n[B]\nx=2\n[C]\ny=5\n");
  for (auto [section, key, value] : {std::tuple{"A", "k", "v\nz=1"},
                                     {"A]", "k", "v"},
                                     {"A", "k=", "v"},
                                     {"A", ";k", "v"},
                                     {"", "k", "v"}})
    EXPECT_FALSE(profile.setValue(section, key, value)) << section << "/" << key;
}

}  // namespace

}  // namespace yumetsu
