// convertToYmg: every matching picture becomes a .ymg beside it or in the output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/testing/temp_dir.h"
#include "media/bmp_codec.h"
#include "media/picture_file_io.h"
#include "media/png_codec.h"
#include "media/tests/picture_fixtures.h"
#include "media/ymg_codec.h"
#include "media/ymg_conversion.h"

namespace yumetsu {

namespace {

// TempDir::write takes a string, so the encoded bytes are copied into one unchanged.
std::string asString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Wraps a native path as the FCString that convertToYmg takes.
FCString stored(const std::string& native) { return FCString(std::string_view(native)); }

// Reads a written .ymg back from disk and decodes it, so tests check the stored file rather than
// the encoder's result.
YmgImage readYmg(const std::string& path) { return decodeYmg(readPictureFile(path)); }

// The pattern *.bmp also matches b.BMP. It skips c.png, skip.txt and the directory folder.bmp, so
// exactly two files are written.
TEST(ConvertToYmg, ConvertsEveryMatchingPictureBesideItUnscrambled) {
  TempDir dir;
  const Picture colour = patternPicture(40, 30, 24);
  const Picture indexed = patternPicture(9, 5, 8);
  dir.write("a.bmp", asString(encodeBmp(colour.dib)));
  dir.write("b.BMP", asString(encodeBmp(indexed.dib)));
  dir.write("c.png", asString(encodePng(colour)));
  dir.write("skip.txt", "not matched");
  std::filesystem::create_directory(dir.path() / "folder.bmp");

  // With only a pattern given, each .ymg is written beside its source, unscrambled (key -1), with
  // kYmgLzssAlt storage.
  const YmgConversion done = convertToYmg(stored(dir.file("*.bmp")));
  EXPECT_TRUE(done.failed.empty());
  ASSERT_EQ(done.written.size(), 2u);
  const YmgImage a = readYmg(dir.file("a.ymg"));
  EXPECT_EQ(a.header.key, -1);
  EXPECT_EQ(a.header.storage(), static_cast<uint32_t>(kYmgLzssAlt));
  EXPECT_EQ(a.picture.dib.bits, colour.dib.bits);
  const YmgImage b = readYmg(dir.file("b.ymg"));
  EXPECT_EQ(b.picture.dib.bitsPerPixel(), 8);
  EXPECT_EQ(b.picture.dib.bits, indexed.dib.bits);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "c.ymg"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "folder.ymg"));

  // A PNG's colour is stored as 24-bit pixels, the same bytes as the bitmap's.
  ASSERT_EQ(convertToYmg(stored(dir.file("c.png"))).written.size(), 1u);
  const YmgImage c = readYmg(dir.file("c.ymg"));
  EXPECT_EQ(c.picture.dib.bitsPerPixel(), 24);
  EXPECT_EQ(c.picture.dib.bits, colour.dib.bits);
}

TEST(ConvertToYmg, WritesIntoTheOutputFolderWithTheKeyAskedFor) {
  TempDir dir;
  dir.write("in/p.bmp", asString(encodeBmp(patternPicture(64, 64, 24).dib)));
  // A file starting with "BM" but otherwise broken must land in failed, with its path and a
  // nonempty reason, without stopping the good file.
  dir.write("in/broken.bmp", "BM broken");
  std::filesystem::create_directory(dir.path() / "out");
  // An output folder and key 0 are given: files go only into out, and a fresh key is drawn.
  const YmgConversion done = convertToYmg(stored(dir.file("in/*.bmp")), stored(dir.file("out")), 0);
  ASSERT_EQ(done.written.size(), 1u);
  ASSERT_EQ(done.failed.size(), 1u);
  EXPECT_NE(done.failed[0].source.view().find("broken.bmp"), std::string_view::npos);
  EXPECT_FALSE(done.failed[0].reason.empty());
  const YmgImage p = readYmg(dir.file("out/p.ymg"));
  EXPECT_NE(p.header.key, -1);  // key 0: a fresh key was drawn and the data scrambled
  EXPECT_NE(p.header.key, 0);
  EXPECT_EQ(p.picture.dib.bits, patternPicture(64, 64, 24).dib.bits);
  // With an output folder given, nothing is written beside the sources.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "in" / "p.ymg"));
}

}  // namespace

}  // namespace yumetsu
