/*
 * Checks how FCString moves its text to and from an FCFile: a length-prefixed record written by
 * write and read back by read, the raw forms writeRaw and readRest, and whole-file save and load.
 * A fixture makes a temporary folder and opens one file in it, either created empty for reading
 * and writing or filled with given bytes for reading only, so each test works on path_ through
 * file_. Reads from bad data must throw CannotReadException carrying the path and leave the target
 * string as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "core/fc_string.h"
#include "core/testing/temp_dir.h"

namespace yumetsu {

namespace {

const std::string kHyo = "\x95\x5C";  // 表: its trail byte is "\"

// Going through string_view keeps every byte of bytes, zeros included, instead of stopping at the
// first zero.
FCString text(const std::string& bytes) { return FCString(std::string_view(bytes)); }

// A file opened for reading and writing, created empty.
class StringFileTest : public ::testing::Test {
protected:
  // Read and write access together let a test write strings, seek back to 0 and read them through
  // the same handle; an ASSERT inside a helper ends only the helper, not the calling test.
  void openNew(const std::string& name) {
    path_ = dir_.file(name);
    ASSERT_EQ(file_.open(FCString(path_), FileCreation::CreateAlways, kFileRead | kFileWrite), 0);
  }
  // The file already holds bytes and is opened for reading only, so a test can feed read any
  // prepared record.
  void openWith(const std::string& name, const std::string& bytes) {
    path_ = dir_.write(name, bytes);
    ASSERT_EQ(file_.open(FCString(path_), FileCreation::OpenExisting, kFileRead), 0);
  }

  TempDir dir_;
  FCFile file_;
  std::string path_;
};

TEST_F(StringFileTest, WrittenStringsReadBackEqual) {
  const FCString strings[] = {FCString(""), FCString("abc"), text(kHyo + "\\" + kHyo),
                              FCString(std::string(5000, 'z'))};
  openNew("strings.bin");
  for (const FCString& s : strings) s.write(file_);
  file_.seek(0);
  for (const FCString& s : strings) {
    FCString back("previous");
    back.read(file_);
    EXPECT_TRUE(back.equal(s)) << s.length();
  }
  EXPECT_EQ(file_.remaining(), 0);
  file_.close();
  const std::string bytes = TempDir::read(path_);
  // Each record is a four-byte little-endian length that counts the closing zero, followed by that
  // many bytes: the empty string takes 4 + 1 = 5 bytes and abc takes 4 + 4 = 8.
  EXPECT_EQ(bytes.substr(0, 5), std::string("\x01\x00\x00\x00\x00", 5));  // the empty string
  EXPECT_EQ(bytes.substr(5, 8), std::string("\x04\x00\x00\x00"
                                            "abc\x00",
                                            8));
  // The CP932 string is 2 + 1 + 2 = 5 bytes plus its zero, so 4 + 6 = 10, and the 5000 z's give 4
  // + 5001 = 5005.
  EXPECT_EQ(bytes.size(), 5u + 8u + 10u + 5005u);
}

TEST_F(StringFileTest, LengthsPastTheEndAreReadErrors) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each length claims more than the file holds: 1000 against 3 bytes, 0xFFFFFFFF, 4 against the 3
  // bytes that follow, and a length field cut to 2 bytes.
  const Case cases[] = {
      {"length 1000, 3 bytes", std::string("\xE8\x03\x00\x00"
                                           "abc",
                                           7)},
      {"length 4 GiB", std::string("\xFF\xFF\xFF\xFF"
                                   "abc",
                                   7)},
      {"length one past", std::string("\x04\x00\x00\x00"
                                      "abc",
                                      7)},
      {"no whole length", std::string("\x04\x00", 2)},
  };
  for (const Case& c : cases) {
    openWith("bad.bin", c.bytes);
    FCString s("kept");
    try {
      s.read(file_);
      ADD_FAILURE() << c.name << ": read past the end";
    } catch (const CannotReadException& e) {
      EXPECT_EQ(e.message().str(), path_) << c.name;
    }
    EXPECT_EQ(s, "kept") << c.name;
    file_.close();
  }
}

TEST_F(StringFileTest, ReadKeepsTheFirstTextAndConsumesAllNBytes) {
  // The length 6 covers ab, its zero, cd and its zero; read keeps the text up to the first zero
  // yet moves past all 6 bytes, so the position is 4 + 6 = 10 and the last four zero bytes read as
  // length 0.
  openWith("inner.bin", std::string("\x06\x00\x00\x00"
                                    "ab\x00"
                                    "cd\x00"
                                    "\x00\x00\x00\x00",
                                    14));
  FCString s;
  s.read(file_);
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(file_.position(), 10);
  s.read(file_);  // length 0: the empty string
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(file_.remaining(), 0);
}

TEST_F(StringFileTest, RawFormsAndClosedFiles) {
  openNew("raw.bin");
  text("head" + kHyo).writeRaw(file_);
  FCString("tail").writeRaw(file_);
  file_.seek(0);
  FCString s;
  // writeRaw wrote neither length nor zero, so the file is head, the two bytes of 表 and tail, 10
  // bytes; readRest takes up to count bytes from the position, 0 meaning all that is left, and
  // from place 7 only ail remains.
  s.readRest(file_, 3);
  EXPECT_EQ(s, "hea");
  s.readRest(file_, 0);
  EXPECT_EQ(s.str(), "d" + kHyo + "tail");
  file_.seek(7);
  s.readRest(file_, 100);  // only what is there
  EXPECT_EQ(s.str(), "ail");
  file_.close();
  EXPECT_EQ(TempDir::read(path_), "head" + kHyo + "tail");

  // A default FCFile was never opened; all four calls return without throwing and without touching
  // the string.
  FCFile closed;
  FCString untouched("same");
  untouched.read(closed);
  untouched.readRest(closed, 0);
  untouched.write(closed);
  untouched.writeRaw(closed);
  EXPECT_EQ(untouched, "same");
}

TEST_F(StringFileTest, SaveReplacesTheWholeFileThroughARename) {
  // The old file is 100 bytes, longer than the new text, so reading it back shows whether its tail
  // was cut; mode 0640 is set to check that the rights carry over to the new file.
  const std::string path = dir_.write("settings.txt", std::string(100, 'o'));
  ::chmod(path.c_str(), 0640);
  const FCString content = text("new " + kHyo + "\r\n");
  ASSERT_TRUE(content.saveAsFile(FCString(path)));
  EXPECT_EQ(TempDir::read(path), "new " + kHyo + "\r\n");  // cut after the new text
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the old file's rights are kept";
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    entries += entry.is_regular_file();
  EXPECT_EQ(entries, 1) << "no temporary file is left behind";

  FCString loaded;
  ASSERT_TRUE(loaded.loadFile(FCString(path)));
  EXPECT_TRUE(loaded.equal(content));

  // A CP932 name: 表.txt, whose "\" trail byte is no separator.
  const FCString named = text(dir_.path().string() + "/" + kHyo + ".txt");
  // The CP932 name is converted when the file is made, so on disk it carries the UTF-8 name and
  // its 0x5C trail byte does not split the path.
  ASSERT_TRUE(FCString("x").saveAsFile(named));
  EXPECT_EQ(TempDir::read(dir_.file("\xE8\xA1\xA8.txt")), "x");  // 表 in UTF-8

  // A missing parent folder makes the save fail.
  EXPECT_FALSE(FCString("x").saveAsFile(FCString(dir_.file("missing/folder.txt"))));
  // A rename that fails (a folder stands in the way) leaves the folder and nothing else.
  std::filesystem::create_directory(dir_.file("taken"));
  const auto before = std::distance(std::filesystem::directory_iterator(dir_.path()), {});
  EXPECT_FALSE(FCString("x").saveAsFile(FCString(dir_.file("taken"))));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("taken")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), before);
  // A failed load leaves the string's old text in place.
  FCString missing("kept");
  EXPECT_FALSE(missing.loadFile(FCString(dir_.file("missing.txt"))));
  EXPECT_EQ(missing, "kept");
}

}  // namespace

}  // namespace yumetsu
