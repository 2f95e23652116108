/*
 * Pins down the command catalog's lookup table and the band helpers built on it. Each code below
 * kCount must have a unique CMD_ name that maps back to the same code, plus a label, a
 * description, an attribute, colours, a band and a family. Any code outside the table must give an
 * empty optional, or -1 where the result is an int. The band tests check the palette, how
 * nodeBandIndex picks a band for a node id, and the strip rectangles from bandStrip for valid and
 * invalid nodes.
 */
#include "scenario/command_catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/encoding.h"
#include "scenario/command_band.h"
#include "scenario/command_codes.h"

namespace yumetsu {

namespace {

std::string cp932(std::string_view utf8) {
  TextConversion c = utf8ToCp932(utf8);
  // Besides converting, this fails the test when the conversion is not exact.
  EXPECT_TRUE(c.ok) << utf8;
  return c.text;
}

TEST(CommandCatalog, NameAndCodeAgreeForEveryRow) {
  std::set<std::string_view> names;
  // Codes 0 to kCount - 1 are contiguous; each name must start with CMD_, be unique (the set
  // insert fails on a duplicate) and map back to its own code.
  for (int code = 0; code < CommandCatalog::kCount; ++code) {
    std::optional<std::string_view> name = CommandCatalog::nameOf(code);
    ASSERT_TRUE(name) << code;
    EXPECT_EQ(name->substr(0, 4), "CMD_") << code;
    EXPECT_TRUE(names.insert(*name).second) << *name;
    EXPECT_EQ(CommandCatalog::codeOf(*name), code) << *name;
    EXPECT_TRUE(CommandCatalog::labelOf(code)) << code;
    EXPECT_FALSE(CommandCatalog::descriptionOf(code)->empty()) << code;
  }
  struct Case {
    int code;
    const char* name;
  } spots[] = {{0, "CMD_INIT"},         {11, "CMD_QuASIRE"},       {28, "CMD_MESSAGE"},
               {151, "CMD_INITPARAx2"}, {218, "CMD_MESSAGEGROUP"}, {237, "CMD_SETVALUE"},
               {238, "CMD_EXPAND081"},  {266, "CMD_EXPAND109"}};
  // The expected names keep their mixed case, which the exact comparison in codeOf relies on.
  for (const Case& c : spots) EXPECT_EQ(CommandCatalog::nameOf(c.code), c.name) << c.code;
}

TEST(CommandCatalog, NamedCodesAreTheCatalogsCodes) {
  // Each constant from command_codes must equal the catalog lookup, so the two headers cannot
  // drift apart.
  const std::pair<const char*, int32_t> named[] = {
      {"CMD_BLOCK", CMD_BLOCK},
      {"CMD_SETREG", CMD_SETREG},
      {"CMD_CHANGESCENARIO", CMD_CHANGESCENARIO},
      {"CMD_QUESTION", CMD_QUESTION},
      {"CMD_MESSAGE", CMD_MESSAGE},
      {"CMD_CREATECHARACTER", CMD_CREATECHARACTER},
      {"CMD_FADEOUTEVENT", CMD_FADEOUTEVENT},
      {"CMD_MESSAGEGROUP", CMD_MESSAGEGROUP},
      {"CMD_FRAMECONTROL", CMD_FRAMECONTROL},
      {"CMD_LAYOUT", CMD_LAYOUT},
      {"CMD_ENTERLAYOUT", CMD_ENTERLAYOUT},
      {"CMD_LEAVELAYOUT", CMD_LEAVELAYOUT},
      {"CMD_SELECTBRANCH", CMD_SELECTBRANCH},
      {"CMD_CONDBRANCH", CMD_CONDBRANCH},
      {"CMD_PLAYSOUND", CMD_PLAYSOUND},
      {"CMD_STOPSOUND", CMD_STOPSOUND},
      {"CMD_TITLE", CMD_TITLE},
      {"CMD_SPECIAL", CMD_SPECIAL},
      {"CMD_SETPARAMS", CMD_SETPARAMS},
  };
  for (const auto& [name, code] : named) EXPECT_EQ(CommandCatalog::codeOf(name), code) << name;
}

TEST(CommandCatalog, CodeOfIsAnExactComparison) {
  EXPECT_EQ(CommandCatalog::codeOf("CMD_MESSAGEGROUP"), 218);
  // codeOf compares case-sensitively and whole, with no trimming; "CMD_INITPARAX2" differs from
  // row 151's name only in case, so it gives -1.
  for (const char* name :
       {"cmd_messagegroup", "CMD_MESSAGEGROUP ", "CMD_MESSAGEGROU", "", "CMD_", "CMD_INITPARAX2"})
    EXPECT_EQ(CommandCatalog::codeOf(name), -1) << name;
}

TEST(CommandCatalog, CodesOutsideTheTableGiveNothing) {
  // 267 is the first code after 266, the last code checked in the rows below.
  for (int code : {-1, 267, -100000, 1 << 30}) {
    EXPECT_FALSE(CommandCatalog::isValid(code));
    EXPECT_FALSE(CommandCatalog::nameOf(code)) << code;
    EXPECT_FALSE(CommandCatalog::labelOf(code)) << code;
    EXPECT_FALSE(CommandCatalog::coloursOf(code)) << code;
    EXPECT_FALSE(CommandCatalog::descriptionOf(code)) << code;
    EXPECT_FALSE(CommandCatalog::attributeOf(code)) << code;
    EXPECT_EQ(CommandCatalog::bandOf(code), -1) << code;
    EXPECT_EQ(CommandCatalog::familyOf(code), -1) << code;
    // A code outside the table is not even in a family of its own.
    EXPECT_FALSE(CommandCatalog::isInFamily(code, code)) << code;
    EXPECT_EQ(nodeBandIndex(code, 2), -1) << code;
  }
}

// Every row with a band or special colours, as listed for the catalog, plus samples of the
// rows that only have colours and of the plain rows.
TEST(CommandCatalog, RowsCarryTheirBandAttributeColoursAndLabel) {
  // A band or colour of -1 is compared as the catalog stores it.
  struct Row {
    int code, band;
    uint32_t attribute;
    int32_t text, background;
    const char* label;
  } rows[] = {
      {0, -1, 0x30000, -1, -1, ""},
      {1, -1, 0x20000, 0x600000, 0xd8d8d8, ""},
      {2, -1, 0x10000, 0x80C080, -1, ""},
      {3, -1, 0x30000, 0x80C080, -1, "[+] コメントグループ"},
      {5, -1, 0x10000, 0xF0F0F0, 0x404040, "BLOCK:"},
      {13, 12, 0x10000, -1, 0xf0f0ff, "ウェイト"},
      {17, 12, 0x30000, -1, 0xf0f0ff, "シーン移動"},
      {28, 2, 0x30000, 0x909090, -1, "[台詞] 表示"},
      {30, 4, 0x30000, -1, -1, "[台詞] 消去"},
      {50, 19, 0x10000, -1, 0xf0c0c0, "[再生] 音楽"},
      {51, 19, 0x10000, -1, 0xf0c0c0, "[停止] 音楽"},
      {52, -1, 0x10000, -1, 0xffb0b0, "[再生] 環境"},
      {53, -1, 0x10000, -1, 0xffb0b0, "[停止] 環境"},
      {74, 6, 0x10000, -1, 0xc0ffff, "[表示] ＣＧ"},
      {78, 14, 0x30000, -1, 0xf0f0ff, "[F/O]"},
      {156, -1, 0x30000, 0x800000, 0xc000, "-----------------------"},
      {218, 2, 0x10000, -1, -1, "メッセージ群"},
      {219, 12, 0x10000, -1, -1, "フレーム制御"},
      {220, 6, 0x10000, -1, -1, "表示"},
      {226, 8, 0x10000, -1, -1, "移動"},
      {227, 11, 0x10000, -1, -1, "移動終了"},
      {228, 12, 0x10000, -1, -1, "選択分岐"},
      {229, 12, 0x30000, -1, -1, "条件分岐"},
      {230, 21, 0x10000, -1, 0xf0c0c0, "効果音再生"},
      {231, 21, 0x10000, -1, 0xf0c0c0, "効果音停止"},
      {232, 12, 0x30000, -1, -1, "タイトル画面"},
      {233, 18, 0x30000, -1, -1, "特効"},
      {235, 12, 0x30000, -1, -1, "パラメータ設定"},
      {237, 12, 0x10000, -1, -1, "総合レジスタ設定"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CommandCatalog::bandOf(r.code), r.band) << r.code;
    EXPECT_EQ(CommandCatalog::attributeOf(r.code), r.attribute) << r.code;
    // Dereferencing without a check is allowed because every listed code is inside the table.
    EXPECT_EQ(CommandCatalog::coloursOf(r.code)->text, r.text) << r.code;
    EXPECT_EQ(CommandCatalog::coloursOf(r.code)->background, r.background) << r.code;
    EXPECT_EQ(CommandCatalog::labelOf(r.code), cp932(r.label)) << r.code;
  }
  struct Colours {
    int code;
    int32_t text, background;
  } colours[] = {{6, -1, 0xF0F0FF},
                 {12, -1, 0xF0F0FF},
                 {234, -1, 0xF0F0FF},
                 {20, 0xF0F0F0, 0xA0A0A0},
                 {47, 0xF0F0F0, 0x404040},
                 {68, 0x80C080, 0xE8E8E8},
                 {69, 0x80C080, 0xE8E8E8},
                 {120, -1, -1},
                 {124, -1, -1},
                 {125, -1, 0xE0E0A0},
                 {188, -1, 0x70E0AD},
                 {236, -1, 0xC0F080},
                 {4, -1, -1},
                 {24, -1, -1},
                 {266, -1, -1}};
  for (const Colours& c : colours) {
    EXPECT_EQ(CommandCatalog::coloursOf(c.code)->text, c.text) << c.code;
    EXPECT_EQ(CommandCatalog::coloursOf(c.code)->background, c.background) << c.code;
    // These rows have colours but no band.
    EXPECT_EQ(CommandCatalog::bandOf(c.code), -1) << c.code;
  }
  // Labels that end in a space keep it.
  EXPECT_EQ(CommandCatalog::labelOf(11), "[QuASIRE] ");
  EXPECT_EQ(CommandCatalog::labelOf(27), "[*]system - ");
  EXPECT_EQ(CommandCatalog::labelOf(136), cp932("[揺れ] "));
  EXPECT_EQ(CommandCatalog::labelOf(24), "");
}

TEST(CommandCatalog, AttributeCounts) {
  int counts[4] = {};
  for (int code = 0; code < CommandCatalog::kCount; ++code) {
    // Dereferencing is allowed because every code in the loop is inside the table.
    uint32_t a = *CommandCatalog::attributeOf(code);
    ASSERT_TRUE(a == 0x10000 || a == 0x20000 || a == 0x30000) << code;
    // The attribute shifted right by 16 indexes counts: 0x10000 to 1, 0x20000 to 2, 0x30000 to 3;
    // index 0 stays unused.
    ++counts[a >> 16];
  }
  // 156 + 1 + 110 = 267 rows, so every code in the table has one of these three attributes.
  EXPECT_EQ(counts[1], 156);
  EXPECT_EQ(counts[2], 1);
  EXPECT_EQ(counts[3], 110);
}

TEST(CommandCatalog, Families) {
  struct Case {
    int code, family;
  } cases[] = {{6, 6},     {10, 6},    {11, 11},   {17, 228},  {228, 228}, {229, 228},
               {28, 28},   {30, 28},   {218, 28},  {31, 31},   {39, 31},   {58, 50},
               {230, 50},  {231, 50},  {59, 59},   {69, 68},   {86, 79},   {88, 87},
               {110, 94},  {127, 115}, {225, 128}, {202, 197}, {207, 203}, {210, 208},
               {211, 211}, {217, 212}, {220, 226}, {227, 226}, {0, 0},     {266, 266}};
  // A family is named by one of its member codes, and the code that names it is a member; for
  // example, 229 is in family 228.
  for (const Case& c : cases) {
    EXPECT_EQ(CommandCatalog::familyOf(c.code), c.family) << c.code;
    EXPECT_TRUE(CommandCatalog::isInFamily(c.code, c.family)) << c.code;
  }
  // 7 is in family 6, and no family is named by 7.
  EXPECT_FALSE(CommandCatalog::isInFamily(7, 7));  // 7 belongs to family 6
  EXPECT_FALSE(CommandCatalog::isInFamily(29, 50));
  // kPseudoFamily holds exactly codes 2, 5, 27 and 28.
  for (int code = 0; code < CommandCatalog::kCount; ++code) {
    bool pseudo = code == 2 || code == 5 || code == 27 || code == 28;
    EXPECT_EQ(CommandCatalog::isInFamily(code, CommandCatalog::kPseudoFamily), pseudo) << code;
  }
}

TEST(CommandBand, PaletteAndMoveWithEnd) {
  EXPECT_EQ(bandColour(0), 0xD4EBE2u);
  EXPECT_EQ(bandColour(11), 0x41729Du);
  EXPECT_EQ(bandColour(23), 0x746D02u);
  // The palette has entries 0 to 23; 24 and -1 give nothing.
  EXPECT_FALSE(bandColour(24));
  EXPECT_FALSE(bandColour(-1));
  // For 226, ids 2 and -1 give band 11, while ids 0 and 4 give 8, the band the catalog stores for
  // 226.
  EXPECT_EQ(nodeBandIndex(226, 2), 11);  // the band of CMD_LEAVELAYOUT
  EXPECT_EQ(nodeBandIndex(226, -1), 11);
  EXPECT_EQ(nodeBandIndex(226, 0), 8);
  EXPECT_EQ(nodeBandIndex(226, 4), 8);
  EXPECT_EQ(nodeBandIndex(220, 2), 6);  // only CMD_ENTERLAYOUT has the second form
  EXPECT_EQ(nodeBandIndex(2, 0), -1);
}

TEST(CommandBand, StripGeometry) {
  struct Case {
    int code;
    int32_t id;
    bool invalid;
    BandStrip strip;
  } cases[] = {
      {50, 0, false, {180, 228, 8, 18}},  {52, 0, false, {180, 228, 8, 18}},
      {230, 0, false, {180, 228, 8, 18}}, {226, 2, false, {180, 228, 8, 18}},
      {51, 0, false, {180, 202, 8, 18}},  {53, 0, false, {180, 202, 8, 18}},
      {227, 0, false, {180, 202, 8, 18}}, {231, 0, false, {180, 202, 8, 18}},
      {226, 0, false, {180, 202, 8, 44}}, {28, 0, false, {180, 202, 8, 44}},
      {50, 0, true, {186, 202, 2, 44}},
  };
  // With arguments 100 and 200, three strips are expected. Codes 50, 52, 230 and 226 with id 2
  // share one strip. The stop codes share a second whose value is 202 where the first has 228.
  // Code 226 with id 0 and code 28 give a fourth value of 44. An invalid node moves the first
  // value by 6 and narrows the third to 2.
  for (const Case& c : cases)
    EXPECT_EQ(bandStrip(c.code, c.id, c.invalid, 100, 200), c.strip) << c.code << "/" << c.id;
}

}  // namespace

}  // namespace yumetsu
