#include "core/ux_rnf.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/testing/temp_dir.h"

namespace yumetsu {

namespace {

struct ParseCase {
  const char* text;
  const char* key;  // null: the line yields no entry
  const char* value;
};

TEST(UxRnfParse, LineSyntax) {
  const ParseCase cases[] = {
      {"a = b c", "a", "b c"},
      {"x==1", "x", "1"},
      {"k\tv\tw", "k", "v"},
      {"=v", "v", ""},
      {"k", "k", ""},
      {"k=v  ", "k", "v  "},
      {"  \t k = a=b", "k", "a=b"},
      {"\x81\x40;k=v", nullptr, nullptr},  // ideographic space, then a comment
      {";k=v", nullptr, nullptr},
      {"   ", nullptr, nullptr},
      // "表" ends in 0x5C and "ソ" in 0x5C too: the bytes stay as they are.
      {"\x95\x5c=\x83\x5c", "\x95\x5c", "\x83\x5c"},
  };
  for (const ParseCase& c : cases) {
    UxRnf rnf;
    rnf.parse(c.text);
    SCOPED_TRACE(c.text);
    if (!c.key) {
      EXPECT_EQ(rnf.size(), 0);
      continue;
    }
    ASSERT_EQ(rnf.size(), 1);
    FCString value;
    ASSERT_TRUE(rnf.getText(value, c.key));
    EXPECT_EQ(value.str(), c.value);
  }
}

TEST(UxRnfParse, FirstOccurrenceWinsAndLineEndsFold) {
  UxRnf rnf;
  rnf.parse("k=1\r\n\r\n\rk=2\nm=3");
  FCString value;
  ASSERT_TRUE(rnf.getText(value, "k"));
  EXPECT_EQ(value.str(), "1");
  EXPECT_EQ(rnf.size(), 2);
}

TEST(UxRnfGet, IntegersIndexesAndMisses) {
  UxRnf rnf;
  rnf.parse("h=0x1F\nb=0b101\nm=12abc\nz=abc\nhint.item.3=7\n");
  const std::pair<const char*, int32_t> cases[] = {{"h", 31}, {"b", 5}, {"m", 12}, {"z", 0}};
  for (const auto& [key, expected] : cases) {
    int32_t out = -99;
    EXPECT_TRUE(rnf.getInteger(out, key)) << key;
    EXPECT_EQ(out, expected) << key;
  }
  int32_t out = -99;
  EXPECT_TRUE(rnf.getInteger(out, "hint.item.", 3));
  EXPECT_EQ(out, 7);
  out = -99;
  EXPECT_FALSE(rnf.getInteger(out, "hint.item.", 4));
  EXPECT_EQ(out, -99) << "a miss leaves out unchanged";
}

TEST(UxRnfSet, IntegersAsSignedDecimalAndLineBreaksRefused) {
  UxRnf rnf;
  EXPECT_TRUE(rnf.setInteger("min", INT32_MIN));
  EXPECT_TRUE(rnf.setInteger("n", 7, 2));
  EXPECT_FALSE(rnf.setText("k", "v\ninjected=1"));
  EXPECT_FALSE(rnf.setText("a\rb", "v"));
  FCString out;
  rnf.dump(out);
  EXPECT_EQ(out.str(), "min=-2147483648\nn2=7\n");
}

TEST(UxRnfFile, DestroySavesTableOrderWithLineFeeds) {
  TempDir dir;
  std::string path = dir.write("s.rnf", "; comment\r\nzeta=1\r\n\r\nalpha = two words\r\n");
  {
    UxRnf rnf(FCString(path.c_str()));
    FCString value;
    ASSERT_TRUE(rnf.getText(value, "alpha"));
    EXPECT_EQ(value.str(), "two words");
    int32_t width = 0;
    EXPECT_FALSE(rnf.getInteger(width, "width", 600, -1, true));
    EXPECT_EQ(width, 600);
  }
  EXPECT_EQ(TempDir::read(path), "alpha=two words\nwidth=600\nzeta=1\n");
}

TEST(UxRnfFile, MissingFileIsCreatedWithStoredDefaults) {
  TempDir dir;
  std::string path = dir.file("new.rnf");
  {
    UxRnf rnf;
    EXPECT_FALSE(rnf.load(FCString(path.c_str())));
    FCString name;
    EXPECT_FALSE(rnf.getText(name, "name", FCString("x"), -1, true));
    EXPECT_EQ(name.str(), "x");
  }
  EXPECT_EQ(TempDir::read(path), "name=x\n");
}

TEST(UxRnfFile, KeepUnsavedLeavesTheFileUntouched) {
  TempDir dir;
  const std::string original = "; kept\r\nb=2\r\na=1\r\n";
  std::string path = dir.write("theme.txt", original);
  {
    UxRnf rnf(FCString(path.c_str()));
    rnf.keepUnsaved();
    rnf.setText("c", "3");
  }
  EXPECT_EQ(TempDir::read(path), original);
}

TEST(UxRnfFile, DestroyWithAnUnwritablePathDoesNotThrow) {
  TempDir dir;
  // A regular file where the folder should be: no save can succeed, even as root.
  dir.write("blocker", "x");
  std::string path = dir.file("blocker/s.rnf");
  EXPECT_NO_THROW({
    UxRnf rnf;
    rnf.load(FCString(path.c_str()));
    rnf.setText("k", "v");
  });
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

}  // namespace yumetsu
