// Keywords: the list, the per-picture set and flag bits, and the CG palette update.

#include <gtest/gtest.h>

#include "registry/keyword_update.h"
#include "registry/picture_keywords.h"
#include "registry/tests/registry_fixture.h"
#include "registry/ux_picture_table.h"

namespace yumetsu {

namespace {

// A path that names no file is enough to count as loaded, and fillDefaultKeywords supplies the
// names that the text test expects for keywords 0 and 3.
UxPictureTable loadedTable() {
  UxPictureTable table;
  table.setPath(FCString("/nonexistent/def.cg.txt"));
  table.fillDefaultKeywords();
  return table;
}

// The name "p.png" holds no comma, so putPicture accepts the entry.
UxPictureEntry picture(uint32_t id, uint32_t flags = 0) {
  UxPictureEntry entry;
  entry.id = id;
  entry.flags = flags;
  entry.name = FCString("p.png");
  return entry;
}

// Keyword k in 0..14 sets bit 16+k: keyword 3 adds 0x00080000 to 0x1234, giving 0x00081234. Any
// keyword from 15 to 255 sets bit 31. Keyword 256 is refused, leaving both the set and the flags
// unchanged.
TEST(PictureKeywords, BitsMirrorTheSet) {
  struct Case {
    uint32_t keyword;
    uint32_t flags;  // from flags 0x1234
  } cases[] = {
      {0, 0x00011234},   {3, 0x00081234},   {14, 0x40001234},  {15, 0x80001234},
      {200, 0x80001234}, {255, 0x80001234}, {256, 0x00001234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    UxPictureEntry entry = picture(300, 0x1234);
    addKeywordToPicture(entry, c.keyword);
    EXPECT_EQ(entry.flags, c.flags);
    EXPECT_EQ(entry.keywords.count(c.keyword), c.keyword <= 255 ? 1u : 0u);
  }
  // Clearing removes only the keyword bits (here bits 17 and 31); the low 16 bits 0xFFFF survive.
  UxPictureEntry entry = picture(300, 0xFFFF);
  addKeywordToPicture(entry, 1);
  addKeywordToPicture(entry, 20);
  clearPictureKeywords(entry);
  EXPECT_EQ(entry.flags, 0xFFFFu);
  EXPECT_TRUE(entry.keywords.empty());
}

TEST(KeywordList, SetKeywordResults) {
  UxPictureTable none;
  EXPECT_EQ(none.setKeyword(5, FCString("x")), kKeywordNoTable);

  UxPictureTable table = loadedTable();
  EXPECT_EQ(table.setKeyword(5, FCString("x")), kKeywordAdded);
  EXPECT_EQ(table.setKeyword(5, FCString("y")), kKeywordRenamed);
  EXPECT_EQ(table.keywordName(5), FCString("y"));
  // 256 is refused even though ids 0..255 fill a table of 256.
  EXPECT_EQ(table.setKeyword(256, FCString("z")), kKeywordIdTooLarge);
  for (uint32_t id = 0; id <= 255; ++id) table.setKeyword(id, FCString("k"));
  EXPECT_EQ(table.keywords().size(), 256u);
  // The test expects id 3 to keep its name after removal, while id 4 is removed and can then be
  // added anew.
  table.removeKeyword(3);
  EXPECT_TRUE(table.keywordName(3).has_value());
  table.removeKeyword(4);
  EXPECT_FALSE(table.keywordName(4).has_value());
  EXPECT_EQ(table.setKeyword(4, FCString("back")), kKeywordAdded);
}

// Keywords are added out of order and listed ascending. A named keyword shows as "id.name" and one
// without a name, such as 20, as its id alone.
TEST(KeywordList, PictureKeywordText) {
  UxPictureTable table = loadedTable();
  UxPictureEntry entry = picture(300);
  for (uint32_t id : {20u, 3u, 0u}) addKeywordToPicture(entry, id);
  EXPECT_EQ(pictureKeywordText(table, entry), sj("0.イベント, 3.その他, 20"));
}

TEST(PictureTable, PutPictureRefusesWhatCannotBeStored) {
  UxPictureTable none;
  EXPECT_EQ(none.putPicture(picture(300)), PutPictureResult::NoTable);
  UxPictureTable table = loadedTable();
  EXPECT_EQ(table.putPicture(picture(300)), PutPictureResult::Added);
  EXPECT_EQ(table.putPicture(picture(300)), PutPictureResult::Replaced);
  // Accepted ids are 300..9699, so 299 and 9700 both fall outside.
  EXPECT_EQ(table.putPicture(picture(299)), PutPictureResult::IdOutOfRange);
  EXPECT_EQ(table.putPicture(picture(9700)), PutPictureResult::IdOutOfRange);
  UxPictureEntry comma = picture(301);
  comma.name = FCString("C:\\a,b.png");
  EXPECT_EQ(table.putPicture(comma), PutPictureResult::NameHasComma);
  EXPECT_EQ(table.findPicture(301), nullptr);
  EXPECT_TRUE(utf8(pictureNameRefusal()).starts_with("画像のファイル名に半角のカンマ"));
  // 300 is taken and the comma entry 301 was never stored, so 301 is the first free id.
  EXPECT_EQ(table.firstFreePictureId(), 301u);
}

// The settings file does not exist in the fresh temporary folder, so the table starts empty but
// has a path to save to.
TEST(KeywordUpdate, ReplacesKeywordsAndCharactersAndSaves) {
  ProjectFolder project;
  UxPictureTable table;
  table.load(FCString(std::string_view(project.settings("def.cg.txt"))));
  UxPictureEntry entry = picture(305, 0x8001FFFF);
  entry.keywords = {1, 40};
  entry.characters = {9};
  ASSERT_EQ(table.putPicture(entry), PutPictureResult::Added);

  // Picture 305, 3 keywords "2.14.300", 1 character "5". Keyword 300 is above 255 and does not
  // reach the set. Keyword 2 sets bit 18 and keyword 14 sets bit 30. Bits 16 and 31 are cleared
  // and the low 0xFFFF is kept, giving 0x4004FFFF.
  EXPECT_TRUE(applyKeywordUpdate(table, parseKeywordUpdate("305,3,1,2.14.300,5")));
  const UxPictureEntry* updated = table.findPicture(305);
  EXPECT_EQ(updated->keywords, (std::set<uint32_t>{2, 14}));
  EXPECT_EQ(updated->flags, 0x4004FFFFu);
  EXPECT_EQ(updated->characters, (std::set<uint32_t>{5}));
  // The saved line shows that applyKeywordUpdate writes the file. 1074069503 is 0x4004FFFF in
  // decimal, and 4294967295 is linkId -1.
  EXPECT_NE(project.readSettings("def.cg.txt")
                .find("\n1,305,4294967295,0,0,0,0,0,0,1074069503,1.5,2.2.14,p.png\n"),
            std::string::npos);

  // Picture 306 was never registered, so the update fails.
  EXPECT_FALSE(applyKeywordUpdate(table, parseKeywordUpdate("306,1,0,2,")));
}

// Each count takes at most the ids present: 2147483647 takes only "3", 1 takes only 5 of "5.6",
// and -4 takes none. Missing or empty fields give empty lists.
TEST(KeywordUpdate, CountsAreBoundedByTheIdsPresent) {
  struct Case {
    const char* text;
    std::vector<uint32_t> keywords, characters;
  } cases[] = {
      {"305,2147483647,1,3,5.6", {3}, {5}},
      {"305,-4,2,1.2,7.8.9", {}, {7, 8}},
      {"305,1,1,,", {}, {}},
      {"305", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const KeywordUpdate update = parseKeywordUpdate(c.text);
    EXPECT_EQ(update.pictureId, 305u);
    EXPECT_EQ(update.keywords, c.keywords);
    EXPECT_EQ(update.characters, c.characters);
  }
}

}  // namespace

}  // namespace yumetsu
