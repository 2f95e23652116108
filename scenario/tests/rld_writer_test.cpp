// The RLD writer: golden bytes of small files, the encoding of every conditional rule, the
// leading block and the library list, and what is left out. Files are compared through the
// RLD reader, which knows the layout but not the encoding table; a few stay byte-exact.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/native_path.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "scenario/command_catalog.h"
#include "scenario/rld_encoding.h"
#include "scenario/tests/rld_fixture.h"

namespace yumetsu {

namespace {

// Packs v into four bytes with the least significant byte first. Every header word and record
// integer in the expected files below is laid out this way. Each static_cast keeps only the low 8
// bits of the shifted value.
std::string le32(uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

// The 298 bytes of a file that holds only the leading block.
std::string startOnlyFile() {
  // The five header words sit at offsets 0, 4, 8, 12 and 16. The reader cases below rely on offset
  // 12 holding the record count (here 1, the leading block alone) and offset 16 holding the
  // library count.
  std::string bytes = le32(0x524C4400) + le32(3) + le32(272) + le32(1) + le32(0);
  // The 256-byte library field at offsets 20 to 275. With no library list it is all zero.
  bytes.append(256, '\0');
  bytes += le32(0x11000005);
  // Worked size: 20 header bytes + 256 field bytes + the 4-byte record word + 17 characters and
  // their zero = 298.
  bytes += std::string("1,16777216,-1,*,*") + '\0';
  // Several tests build on these bytes by patching the count at offset 12 or appending record
  // words, so a change here moves every such expectation.
  return bytes;
}

// Wraps a single item, encodes it and parses the bytes back. The table cases can then inspect the
// decoded record (code, counts, variant) instead of raw bytes.
RldFile encodeOne(UxKorvanEditData* item) {
  RldItems items;
  items.append(item, true);
  return readBack(encodeItems(items));
}

// A scene with nothing after its start still yields a file. convertNode reports no loop and no
// items, yet the encoder writes the leading block, exactly the 298 bytes above, as one record.
TEST(RldWriter, ChartWithOnlyItsStartNodeIsThe298ByteFile) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  Converted out;
  convertNode(p, *scene, out);
  EXPECT_EQ(out.loop, nullptr);
  EXPECT_TRUE(out.items.empty());
  const RldEncoded encoded = encodeItems(out.items);
  EXPECT_EQ(encoded.bytes.size(), 298u);
  EXPECT_EQ(encoded.bytes, startOnlyFile());
  EXPECT_EQ(encoded.recordCount, 1u);
}

TEST(RldWriter, WaitWithoutParametersWritesItsIdAsTheOneInteger) {
  RldItems items;
  items.append(makeItem(13, "", 500), true);
  const RldEncoded encoded = encodeItems(items);
  std::string expected = startOnlyFile();
  expected[12] = 2;  // two records
  // The wait record is two words: its leading word and the id 500 as its only integer, since the
  // empty parameter text adds no fields. The file grows from 298 to 306 bytes.
  expected += le32(0x0001000D) + le32(500);
  EXPECT_EQ(encoded.bytes, expected);
}

TEST(RldWriter, ExpandedMessageIsThirteenIntegersAndTwoStrings) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  // The first text line carries the speaker and the "@4.120" pair. The following lines are the
  // message text, with the comma inside the text kept.
  p.then(RldProject::startOf(*scene), 218, "1,先生（太郎）@4.120\nおはよう。\n今日は, 早いね。");
  Converted out;
  convertNode(p, *scene, out);
  const RldFile file = readBack(encodeItems(out.items));
  ASSERT_EQ(file.records.size(), 2u);
  const RldRecord& message = file.records[1];
  // Command 218 is converted rather than written as it stands. It becomes a code 28 record whose
  // first two integers are the 4 and 120 after "@". Its two strings are the name before the
  // full-width parenthesis and the text lines joined by "\n".
  EXPECT_EQ(message.code, 28);
  EXPECT_EQ(message.variant, 3);
  EXPECT_EQ(message.integers,
            (std::vector<int32_t>{4, 120, 1, 1, 0, 0, 0, 1073750562, -1, -1, 0, 150, -1}));
  EXPECT_EQ(message.strings,
            (std::vector<std::string>{sjis("先生"), sjis("おはよう。\n今日は, 早いね。")}));
}

// Code 146 items write no record of their own. Each one replaces the header's library list, so
// only the third item's list survives: its -1 entries are dropped and 0x10 is written in decimal,
// giving "12,16" and a library count of 2.
TEST(RldWriter, OnlyTheLastLibraryListReachesTheHeader) {
  RldItems items;
  items.append(makeItem(146, "3,-1,5,-1,-1,-1,-1,-1"), true);
  items.append(makeItem(13, "", 7), true);
  items.append(makeItem(146, "12,-1,-1,0x10,-1,-1,-1,-1"), true);
  const RldEncoded encoded = encodeItems(items);
  const RldFile file = readBack(encoded);
  EXPECT_EQ(file.libraryList, "12,16");
  EXPECT_EQ(file.libraryCount, 2u);
  ASSERT_EQ(file.records.size(), 2u);  // the block and the wait: no record for the lists
  EXPECT_EQ(file.records[1].code, 13);
  // The surviving list is copied into the library field at offset 20 and ends in a zero byte.
  EXPECT_EQ(encoded.bytes.substr(20, 6), std::string("12,16") + '\0');
}

// Feeding the encoder one item at a time between begin and finish must build the same bytes,
// record count, library count and sources as a single encodeItems call. That includes a library
// list that a later one replaces.
TEST(RldWriter, EncodingInPiecesGivesTheBytesOfEncodingAllAtOnce) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  RldItems items;
  for (const auto& [code, params, id] : std::vector<std::tuple<int32_t, const char*, int32_t>>{
           {146, "3,-1,5,-1,-1,-1,-1,-1", -1},  // a library list, replaced by the later one
           {13, "", 7},
           {32, "テキスト", -1},
           {146, "12,-1,-1,0x10,-1,-1,-1,-1", -1},
           {156, "----", -1},  // no record
           {6, "1,2,3,a,b,c", -1}}) {
    // Every item gets the same source so that the sources list can be counted against the records
    // written.
    UxKorvanEditData* item = makeItem(code, params, id);
    item->source = scene;
    items.append(item, true);
  }
  const RldEncoded whole = encodeItems(items);

  // An empty game folder and no prompter, as encodeItems is given further down when layout files
  // matter. None of these items is a view preparation (203).
  RldEncoder encoder(FCString(), nullptr);
  RldEncoded pieces;
  // Bytes left in the output before begin. begin has to discard them, or pieces.bytes could not
  // equal whole.bytes.
  pieces.bytes = "left over from an earlier file";
  encoder.begin(pieces);
  for (UxKorvanEditData* item : items) {
    RldItems one;
    // Appended with false here, while items, built with true, still holds the same pointer.
    one.append(item, false);
    encoder.add(one, pieces);
  }
  encoder.finish(pieces);
  EXPECT_EQ(pieces.bytes, whole.bytes);
  // Four records: the leading block, the wait (13), the text (32) and the register setting (6).
  // Both library lists and the 156 item add none.
  EXPECT_EQ(pieces.recordCount, 4u);
  EXPECT_EQ(pieces.libraryCount, whole.libraryCount);
  // Three entries, one per item that produced a record. The leading block contributes no source.
  EXPECT_EQ(pieces.sources, std::vector<UxChartNode*>(3, scene));
}

// A code 228 choice is split into one question record (21) and then one scene change (17) per
// option. Each scene change is guarded by a condition on the question's register, here 1500.
TEST(RldWriter, ChoiceBecomesQuestionAndSceneChangesWithRegisterConditions) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  p.then(RldProject::startOf(*scene), 228,
         "3,1500,どうする？,0,1\n0\nはい\n左\f2\n0\nいいえ\n右\f-1\n0\nキャンセル\n戻る", -1, 0, 1);
  Converted out;
  convertNode(p, *scene, out);
  const RldFile file = readBack(encodeItems(out.items));
  // 5 = the leading block + the question + three scene changes.
  ASSERT_EQ(file.records.size(), 5u);
  const RldRecord& question = file.records[1];
  EXPECT_EQ(question.code, 21);
  EXPECT_EQ(question.variant, 3);
  EXPECT_EQ(
      question.strings,
      (std::vector<std::string>{sjis("1500\t1\t0\t1\t2\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-99999999\t2\t"
                                     "はい\tいいえ\t*\t*\t*\t*\t*\t*\t*\t*\tbg.1")}));
  // Each condition string is the option's target, then R1500 compared with that option's value,
  // then 0.
  const char* conditions[] = {"左,R1500＝1,0", "右,R1500＝2,0", "戻る,R1500＝-1,0"};
  for (int i = 0; i < 3; ++i) {
    const RldRecord& change = file.records[static_cast<size_t>(2 + i)];
    EXPECT_EQ(change.code, 17);
    EXPECT_EQ(change.variant, 2);
    EXPECT_EQ(change.strings, (std::vector<std::string>{sjis(conditions[i])}));
  }
  const std::vector<const UxKorvanEditData*> items = out.list();
  EXPECT_EQ(items[0]->explain, sjisText("QID:1500 Q.どうする？"));
  EXPECT_EQ(items[0]->aux, 2);
  // The explanation of the -1 option shows its condition in brackets after the target.
  EXPECT_EQ(items[3]->explain, sjisText("戻る [ R1500＝-1 ]"));
}

TEST(RldWriter, ChoiceWithPanelsTimeoutAndFlags) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  // Option flags 7: panels (F 2), masks (F 4), destroy (F 0x80); a timeout of 3000 ms.
  p.then(RldProject::startOf(*scene), 228, "2,1501,q,7,4\n0\nA\n甲\f-2\n3000\nタイムアウト\n乙", -1,
         0, 1);
  Converted out;
  convertNode(p, *scene, out);
  const std::vector<const UxKorvanEditData*> items = out.list();
  // Three items: the question and one scene change per option.
  ASSERT_EQ(items.size(), 3u);
  // The flag word 7 is written as 134 = 2 + 4 + 0x80. The timeout 3000 fills the third field, and
  // only option A appears among the ten label fields, the rest being "*".
  EXPECT_EQ(
      items[0]->params,
      sjisText(
          "1501\t134\t3000\t4\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-12345\t-12345\tA\t*\t*\t*\t*\t*\t*\t*\t*\t*\t*"));
  // The written condition compares with 0, while the explanation keeps the -2 of the stored
  // option.
  EXPECT_EQ(items[2]->params, sjisText("乙,R1501＝0,0"));
  EXPECT_EQ(items[2]->explain, sjisText("乙 [ R1501＝-2 ]"));
}

TEST(RldWriter, ConditionBranchGivesOneSceneChangePerEntry) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  // Each "\f" entry is a condition, possibly several R-terms joined by "&", followed by a target
  // scene.
  p.then(RldProject::startOf(*scene), 229, "2,R1500＝1&R1400≧3\n左\fR1500＝2\n右");
  Converted out;
  convertNode(p, *scene, out);
  const std::vector<const UxKorvanEditData*> items = out.list();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->code, 17);
  EXPECT_EQ(items[0]->id, -1);
  EXPECT_EQ(items[0]->aux, 2);
  EXPECT_EQ(items[0]->layoutVersion(), 2);
  // The condition is copied verbatim between the target and the trailing 0. The explanation puts
  // it in brackets after the target.
  EXPECT_EQ(items[0]->params, sjisText("左,R1500＝1&R1400≧3,0"));
  EXPECT_EQ(items[0]->explain, sjisText("左 [ R1500＝1&R1400≧3 ]"));
  EXPECT_EQ(items[1]->params, sjisText("右,R1500＝2,0"));
}

TEST(RldWriter, TitleWithOnePairWritesItsViewChoiceAndJumps) {
  RldProject p;
  UxChartNode* scene = p.scene("title");
  // A title command (232) with only its first pair filled; the empty and -1 fields leave the other
  // pairs unused.
  p.then(RldProject::startOf(*scene), 232, "1, 最初,,-1,x,-1,,-1,,-1,,-1,");
  Converted out;
  convertNode(p, *scene, out);
  const std::vector<const UxKorvanEditData*> items = out.list();
  // One pair expands into fifteen items, checked first as items and then as the records they
  // write.
  ASSERT_EQ(items.size(), 15u);
  EXPECT_EQ(items[0]->flags, 118554624u);
  EXPECT_EQ(items[0]->reserved2, -577713022);
  EXPECT_EQ(items[4]->id, 30001);
  EXPECT_EQ(items[4]->explain, sjisText("[ R1300＝1 ] →最初"));
  EXPECT_EQ(items[11]->explain, sjisText("最初"));
  EXPECT_EQ(items[14]->code, 24);

  const RldFile file = readBack(encodeItems(out.items));
  struct Expected {
    int code, variant;
    std::vector<int32_t> integers;
    std::vector<std::string> strings;
  };
  const std::vector<Expected> expected = {
      {203, 1, {0, 0}, {"res\\c\\title.rnf"}},
      {204, 0, {}, {"0,500,1"}},
      {5, 2, {}, {"30000,33554433,-1,*,0,0,*"}},
      {205, 0, {}, {"0,3847,-1,1300,-1,-1,-1,-1"}},
      {20, 1, {30001}, {sjis("R1300＝1")}},
      {20, 1, {30000}, {"*"}},
      {47, 0, {30300}, {}},
      {206, 0, {}, {"0,500"}},
      {207, 0, {0}, {}},
      {78, 1, {}, {"288,0,800,400,0,83"}},
      {23, 1, {}, {"0,true"}},
      {5, 2, {}, {"30001,33554433,-1,*,0,0,*"}},
      {22, 1, {}, {"30300,*,*"}},
      {17, 2, {}, {sjis("最初,*,0")}},
  };  // CMD_TERMINATE writes no record
  // The +1 is the leading block. The fifteenth item (code 24) writes nothing, so fourteen records
  // follow the block.
  ASSERT_EQ(file.records.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // Records are compared from index 1 onward, skipping the leading block.
    const RldRecord& record = file.records[i + 1];
    EXPECT_EQ(record.code, expected[i].code);
    EXPECT_EQ(record.variant, expected[i].variant);
    EXPECT_EQ(record.integers, expected[i].integers);
    EXPECT_EQ(record.strings, expected[i].strings);
  }
}

TEST(RldWriter, TitleTenthPairCallsTheSequenceRegisterCommand) {
  RldProject p;
  UxChartNode* scene = p.scene("title");
  // A title command whose only filled pair is the tenth.
  p.then(RldProject::startOf(*scene), 232, "10,終了,-1,,-1,,-1,,-1,,-1,");
  Converted out;
  convertNode(p, *scene, out);
  const std::vector<const UxKorvanEditData*> items = out.list();
  // Sixteen items, one more than a single first pair gives. The extra item is the code 11 call
  // after the code 22 record.
  ASSERT_EQ(items.size(), 16u);
  // The pair's id is 30000 + its pair number: 30010 here, 30001 for the first pair above.
  EXPECT_EQ(items[11]->id, 30010);
  EXPECT_EQ(items[12]->code, 22);
  EXPECT_EQ(items[13]->code, 11);
  EXPECT_EQ(items[13]->params, FCString("46,-1,4,R1000,R2000,*,0"));
  EXPECT_EQ(items[14]->params, sjisText("終了,*,0"));
}

// A code 233 node of kind 1 is expanded into the commands written in its body. The following kind
// 2 node adds no item.
TEST(RldWriter, SpecialEffectAppendsTheCommandLinesOfKindOne) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  // The stored form holds 0x08 for each backquote of the embedded lines.
  std::string body =
      "1,CMD_WAIT\b500\b0\b0\b0\b\b\n;comment\n\nCMD_SETREG\b-1\b1\b0\b0\b6,1400,0,1,*,\b\n";
  UxChartNode* special = p.then(RldProject::startOf(*scene), 233, body);
  p.then(special, 233, "2,CMD_WAIT\b1\b0\b0\b0\b\b");
  Converted out;
  convertNode(p, *scene, out);
  const std::vector<const UxKorvanEditData*> items = out.list();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->code, 13);
  EXPECT_EQ(items[0]->id, 500);
  // The expanded items name the special-effect node as their source, not the scene.
  EXPECT_EQ(items[0]->source, special);
  EXPECT_EQ(items[1]->code, 6);
  const RldFile file = readBack(encodeItems(out.items));
  ASSERT_EQ(file.records.size(), 3u);
  EXPECT_EQ(file.records[1].integers, std::vector<int32_t>{500});
  EXPECT_EQ(file.records[2].strings, std::vector<std::string>{"6,1400,0,1,*,"});
}

// Code 235 turns each parameter entry into a register setting (code 6) on register 1400 + the
// parameter number.
TEST(RldWriter, ParameterSettingsBecomeRegisterSettings) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  p.then(RldProject::startOf(*scene), 235, "3,2,-1,5,2,,5,40,-1,1,1,R1500＝1,1,7,-1,0,-4,,R3");
  Converted out;
  convertNode(p, *scene, out);
  const std::vector<const UxKorvanEditData*> items = out.list();
  // Only two items come out of the entries given; the one naming index 40 adds none.
  ASSERT_EQ(items.size(), 2u);  // index 40 is no parameter
  EXPECT_EQ(items[0]->code, 6);
  // P2 gives 1400 + 2 = 1402. Its aux and layout version of 1 go with the
  // "6,register,operation,operand,*," shape of the params.
  EXPECT_EQ(items[0]->id, 1402);
  EXPECT_EQ(items[0]->aux, 1);
  EXPECT_EQ(items[0]->layoutVersion(), 1);
  EXPECT_EQ(items[0]->params, FCString("6,1402,1,5,*,"));
  EXPECT_EQ(items[0]->explain, sjisText("[P2] 加算"));
  // P7 gives 1407, with operation 4 and the operand R3 taken from the entry as written.
  EXPECT_EQ(items[1]->params, FCString("6,1407,4,R3,*,"));
  EXPECT_EQ(items[1]->explain, sjisText("[P7] 剰余"));
}

// One case per conditional encoding rule (and the fixed shapes next to them).
struct RuleCase {
  // The command code handed to makeItem and expected back in the record.
  int code;
  // Parameter text of the item.
  const char* params;
  // Id, aux and layout version of the item. These, along with the field count of the parameters,
  // choose among a code's rules.
  int id, aux, v;
  // Whether the item should produce a record at all.
  bool written;
  // Expected integer count, string count and variant of the written record.
  int integers, strings, variant;
};

TEST(RldWriter, EveryConditionalRuleEncodesAsTheTableSays) {
  // Each row pins one branch of the encoding table. For example, code 94 with 21 fields gives
  // variant 1 at v0 and variant 3 at v3, while 20 fields at v3 fall through to variant 0 with 19
  // integers and one string.
  const RuleCase cases[] = {
      {5, "1,16777216,-1,*,*", -1, 0, 0, true, 0, 1, 1},
      {5, "2,33554432", -1, 0, 0, true, 0, 1, 2},
      {5, "2,0,-1,*,0,0,*", -1, 0, 0, true, 2, 1, 0},
      {5, "2,0", -1, 0, 3, true, 0, 1, 3},
      {6, "6,1,0,1,*,", -1, 1, 1, true, 0, 1, 1},
      {6, "1,2,3,x", -1, 0, 0, true, 3, 1, 0},
      {8, "1,2,3,x", -1, 1, 0, true, 0, 1, 1},
      {10, "1,2,3,x,y", -1, 0, 0, true, 3, 2, 0},
      {10, "t", -1, 1, 0, true, 0, 1, 1},
      {13, "", 500, 0, 0, true, 1, 0, 0},
      {13, "100,1", 500, 0, 0, true, 2, 0, 0},
      {17, "s,*,0", -1, 2, 2, true, 0, 1, 2},
      {17, "s,t", -1, 1, 0, true, 0, 2, 1},
      {17, "s;t", -1, 0, 0, true, 0, 1, 0},
      {19, "ignored", 77, 0, 0, true, 1, 0, 0},
      {20, "30000,*", -1, 1, 0, true, 1, 1, 1},
      {20, "1", -1, 0, 0, true, 16, 5, 0},
      {21, "1\t2", -1, 0, 0, true, 12, 10, 0},
      {21, "1\t2", -1, 0, 1, true, 14, 10, 1},
      {21, "1\t2", -1, 0, 3, true, 0, 1, 3},
      {22, "1", -1, 0, 0, true, 16, 5, 0},
      {23, "0,true", -1, 0, 1, true, 0, 1, 1},
      {28, "1", -1, 0, 5, true, 14, 2, 5},
      {28, "1", -1, 0, 3, true, 13, 2, 3},
      {28, "1", -1, 0, 2, true, 12, 2, 2},
      {28, "1", -1, 0, 1, true, 12, 2, 1},
      {28, "1", -1, 0, 0, true, 7, 2, 0},
      {30, "1,2", -1, 0, 4, true, 2, 0, 4},
      {33, "1", -1, 0, 0, true, 5, 0, 0},
      {33, "1", -1, 0, 2, true, 6, 0, 2},
      {35, "1", 17, 0, 0, true, 17, 0, 1},
      {35, "1", 16, 0, 0, true, 1, 0, 0},
      {37, "1", -1, 11, 0, true, 11, 0, 0},
      {37, "1", -1, 9, 0, true, 9, 0, 0},
      {37, "1", -1, 0, 0, true, 7, 0, 0},
      {37, "1", -1, 9, 2, true, 11, 0, 2},
      {38, "1", -1, 0, 0, true, 2, 0, 0},
      {38, "1", -1, 0, 1, true, 6, 0, 1},
      {47, "1", -1, 0, 0, true, 1, 0, 0},
      {103, "1", -1, 0, 3, true, 2, 0, 3},
      {50, "1", -1, 0, 0, true, 6, 0, 0},
      {50, "1", -1, 0, 1, true, 7, 0, 1},
      {56, "1", -1, 0, 2, true, 0, 1, 2},
      {58, "1", -1, 0, 1, true, 5, 0, 1},
      {56, "1", -1, 0, 3, true, 4, 0, 0},
      {57, "1", -1, 0, 1, true, 3, 0, 1},
      {57, "1", -1, 0, 2, true, 2, 0, 0},
      {60, "1", -1, 0, 2, true, 2, 0, 2},
      {71, "1", -1, 0, 2, true, 0, 1, 2},
      {71, "268435455", -1, 0, 0, true, 1, 0, 0},
      {71, "0x10000000", -1, 0, 1, true, 6, 0, 0},
      {71, "0x20000000", -1, 0, 0, false, 0, 0, 0},
      {72, "1", -1, 0, 2, true, 0, 1, 2},
      {72, "1", -1, 0, 0, true, 1, 0, 0},
      {72, "1", -1, 0, 1, true, 2, 0, 1},
      {74, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", -1, 0, 3, true, 16, 0, 0},
      {74, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14", -1, 0, 0, true, 15, 0, 0},
      {75, "1", -1, 0, 0, true, 17, 0, 0},
      {75, "1", -1, 0, 1, true, 18, 0, 1},
      {76, "x", 30, 0, 0, true, 0, 1, 1},
      {76, "x", 31, 0, 2, true, 0, 1, 0},
      {78, "1", -1, 0, 0, true, 5, 0, 0},
      {78, "1", -1, 0, 1, true, 0, 1, 1},
      {95, "1", -1, 0, 0, true, 2, 0, 0},
      {211, "1", -1, 0, 4, true, 0, 1, 4},
      {86, "x", -1, 0, 1, true, 0, 1, 1},
      {86, "x", -1, 0, 2, true, 0, 1, 0},
      {91, "x", -1, 0, 0, true, 0, 1, 0},
      {91, "x", 0x35, 0, 0, true, 0, 1, 5},
      {92, "1", -1, 2, 0, true, 10, 0, 2},
      {92, "1", -1, 1, 0, true, 9, 0, 1},
      {92, "1", -1, 0, 0, true, 7, 0, 0},
      {94, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", -1, 0, 0, true, 0, 1, 1},
      {94, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", -1, 0, 3, true, 0, 1, 3},
      {94, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19", -1, 0, 3, true, 19, 1, 0},
      {94, "0,1,2", -1, 0, 0, true, 18, 1, 0},
      {106, "1", -1, 0, 0, true, 2, 0, 0},
      {106, "1", -1, 0, 1, true, 3, 0, 1},
      {113, "1", -1, 0, 0, true, 8, 1, 0},
      {113, "1", -1, 0, 1, true, 0, 1, 1},
      {129, "x", 13, 0, 0, true, 0, 1, 1},
      {129, "x", 12, 0, 0, true, 0, 1, 0},
      {154, "1", -1, 4, 0, true, 4, 0, 0},
      {154, "1", -1, 0, 0, true, 2, 0, 0},
      {180, "1", -1, 0, 2, true, 0, 1, 2},
      {180, "1", -1, 0, 0, true, 5, 0, 0},
      {180, "1", -1, 0, 1, true, 6, 0, 1},
      {186, "1", -1, 0, 0, true, 5, 0, 0},
      {186, "1", -1, 0, 1, true, 7, 0, 1},
      {203, "0,0,x", -1, 0, 0, true, 0, 1, 0},
      {203, "4,0,x", -1, 0, 2, true, 2, 1, 2},
      // Fixed shapes, one of each kind.
      {32, "x", -1, 0, 3, true, 0, 1, 3},
      {48, "x", -1, 0, 3, true, 0, 1, 0},
      {29, "x", -1, 0, 0, true, 0, 0, 0},
      {45, "1,x", -1, 0, 0, true, 1, 1, 0},
      {59, "1", -1, 0, 2, true, 6, 0, 2},
      {112, "1", -1, 0, 0, true, 8, 1, 0},
      {136, "1", -1, 0, 0, true, 15, 0, 0},
      {0, "x", -1, 0, 0, false, 0, 0, 0},
      {218, "1,a@1.1\nb", -1, 0, 0, false, 0, 0, 0},
      {266, "x", -1, 0, 0, false, 0, 0, 0},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.params + " v" + std::to_string(c.v));
    // makeItem takes id, aux and version positionally. Each case is encoded as a file of its own.
    const RldFile file = encodeOne(makeItem(c.code, c.params, c.id, c.aux, c.v));
    // Two records means the leading block and the item. One means the item was left out, in which
    // case nothing else is checked.
    ASSERT_EQ(file.records.size(), c.written ? 2u : 1u);
    if (!c.written) continue;
    const RldRecord& record = file.records[1];
    EXPECT_EQ(record.code, c.code);
    EXPECT_EQ(record.integers.size(), static_cast<size_t>(c.integers));
    EXPECT_EQ(record.strings.size(), static_cast<size_t>(c.strings));
    EXPECT_EQ(record.variant, c.variant);
  }
}

TEST(RldWriter, FieldsAreCutAtTheSeparatorWithTheLastTakingTheRest) {
  // CMD_C_ENTER v0 aux 0: seven integers; hexadecimal, binary, a decimal prefix, an empty
  // field and missing fields.
  RldFile file = encodeOne(makeItem(37, "0x1F,0b101,12abc,,-3"));
  ASSERT_EQ(file.records.size(), 2u);
  // 0x1F reads as 31, 0b101 as 5, and "12abc" as 12 from its leading digits. The empty field reads
  // as 0, -3 is kept, and the two fields that are absent default to 0.
  EXPECT_EQ(file.records[1].integers, (std::vector<int32_t>{31, 5, 12, 0, -3, 0, 0}));
  // CMD_SETREG aux 0: three integers and the rest as one string, commas included.
  file = encodeOne(makeItem(6, "1,2,3,a,b,c"));
  // The last field takes the rest of the text, so its commas stay inside the one string.
  EXPECT_EQ(file.records[1].strings, std::vector<std::string>{"a,b,c"});
  // CMD_CHANGESCENARIO aux 0: the text up to the first ";".
  file = encodeOne(makeItem(17, "scene;rest"));
  EXPECT_EQ(file.records[1].strings, std::vector<std::string>{"scene"});
  // CMD_QUESTION v0 cuts at tabs.
  file = encodeOne(makeItem(21, "1\t2,3\t4"));
  // For this shape only tabs separate fields, so "2,3" reads as 2 by its decimal prefix and the
  // next tab field gives 4.
  EXPECT_EQ(file.records[1].integers[1], 2);
  EXPECT_EQ(file.records[1].integers[2], 4);
}

TEST(RldWriter, EveryCodeHasRulesEndingUnconditionally) {
  // For every catalog code, the rule list is non-empty and has exactly one Always rule, at its
  // end. A lookup that tries rules in order therefore always finds a match, and no conditional
  // rule sits behind an unconditional one.
  for (int code = 0; code < CommandCatalog::kCount; ++code) {
    SCOPED_TRACE(code);
    const std::span<const RldEncodingRule> rules = rldEncodingRules(code);
    ASSERT_FALSE(rules.empty());
    EXPECT_EQ(rules.back().when, RldCondition::Always);
    for (size_t i = 0; i + 1 < rules.size(); ++i) EXPECT_NE(rules[i].when, RldCondition::Always);
  }
  // Codes outside the catalog, on either side, have no rules.
  EXPECT_TRUE(rldEncodingRules(-1).empty());
  EXPECT_TRUE(rldEncodingRules(267).empty());
}

TEST(RldWriter, ItemsThatWriteNothingAreLeftOut) {
  RldProject p;
  UxChartNode* source = p.scene("序章");
  RldItems items;
  // Three kinds of item are left out: one flagged kFlagNoOutput, one with code -1, which has no
  // rules, and a 156 item.
  UxKorvanEditData* hidden = makeItem(13, "", 1);
  hidden->flags |= UxKorvanEditData::kFlagNoOutput;
  items.append(hidden, true);
  UxKorvanEditData* unknown = makeItem(13, "", 2);
  unknown->code = -1;
  items.append(unknown, true);
  items.append(makeItem(156, "----"), true);
  UxKorvanEditData* shown = makeItem(13, "", 3);
  shown->source = source;
  items.append(shown, true);
  RldEncoder encoder(FCString(), nullptr);
  // producesRecord agrees with what encode writes, item by item.
  EXPECT_FALSE(encoder.producesRecord(*hidden));
  EXPECT_FALSE(encoder.producesRecord(*unknown));
  EXPECT_TRUE(encoder.producesRecord(*shown));
  const RldEncoded encoded = encoder.encode(items);
  // Only the item that was written contributes a source.
  EXPECT_EQ(encoded.sources, std::vector<UxChartNode*>{source});
  const RldFile file = readBack(encoded);
  ASSERT_EQ(file.records.size(), 2u);
  // The one remaining record is the wait whose id is 3.
  EXPECT_EQ(file.records[1].integers, std::vector<int32_t>{3});
}

TEST(RldWriter, ZeroBytesInParametersNeverBreakTheFile) {
  RldItems items;
  auto* item = new UxKorvanEditData();
  // Five bytes with a zero in the middle. The string is written only up to the zero, so the record
  // still ends in a single terminator and the reader accepts the file.
  item->fill(32, -1, FCString(std::string_view("ab\0cd", 5)), FCString(), 0, 0);
  items.append(item, true);
  const RldFile file = readBack(encodeItems(items));
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(file.records[1].strings, std::vector<std::string>{"ab"});
}

TEST(RldWriter, ViewPreparationEmbedsItsLayoutFileOrIsLeftOutWithAWarning) {
  TempDir dir;
  // A layout file with CRLF, spaces around "=", keys out of order and a ";" line.
  dir.write("game/res/v/select.rnf", "b=2\r\n a = 1\n;c=3\n");
  // A file in the temporary folder but outside game, reached below through "..".
  dir.write("secret.rnf", "k=v\n");
  // The game folder ends in a separator; layout paths of 203 items are resolved under it.
  const FCString game = *fromNativeFolder((dir.path() / "game").string() + "/");
  RldItems items;
  // At v1 the named file is read and embedded. A missing file, a path through "..", or an absolute
  // path makes the item be left out with a warning.
  items.append(makeItem(203, "3,1,res\\v\\select.rnf", -1, 0, 1), true);
  items.append(makeItem(203, "4,1,res\\v\\missing.rnf", -1, 0, 1), true);
  items.append(makeItem(203, "5,1,..\\secret.rnf", -1, 0, 1), true);
  items.append(makeItem(203, "6,3,/etc/passwd", -1, 0, 1), true);
  // At v2 no file is read: the third field and everything after it, commas included, is kept as
  // the string.
  items.append(makeItem(203, "7,2,rest,with,commas", -1, 0, 2), true);
  ScriptedPrompter prompter;
  prompter.acceptInformation(true);
  const RldFile file = readBack(encodeItems(items, game, &prompter));
  // Three records: the block, the embedded select.rnf and the v2 item. The three others write
  // nothing.
  ASSERT_EQ(file.records.size(), 3u);
  EXPECT_EQ(file.records[1].integers, (std::vector<int32_t>{3, 1}));
  // The embedded text is normalized: spaces around "=" trimmed, lines sorted, ends written as
  // "\n", and the ";" line dropped.
  EXPECT_EQ(file.records[1].strings, std::vector<std::string>{"a=1\nb=2\n"});
  EXPECT_EQ(file.records[1].variant, 1);
  EXPECT_EQ(file.records[2].integers, (std::vector<int32_t>{7, 2}));
  EXPECT_EQ(file.records[2].strings, std::vector<std::string>{"rest,with,commas"});
  // One warning per dropped item, in item order: the missing file first, then the two paths that
  // leave the game folder.
  ASSERT_EQ(prompter.asked().size(), 3u);
  EXPECT_EQ(prompter.asked()[0].title, sjis("ゆめつぐRLDの出力エラー"));
  EXPECT_NE(prompter.asked()[0].text.find(sjis("が、存在しないため")), std::string::npos);
  EXPECT_NE(prompter.asked()[1].text.find(sjis("ゲームフォルダの外")), std::string::npos);
  EXPECT_NE(prompter.asked()[2].text.find(sjis("ゲームフォルダの外")), std::string::npos);
}

// Writing short bytes over a 5000-byte file must leave no tail of the old contents.
TEST(RldWriter, WritingReplacesALongerOldFileWhole) {
  TempDir dir;
  const std::string native = dir.write("s.rld", std::string(5000, 'x'));
  const FCString path = *fromNativePath(native);
  RldItems items;
  items.append(makeItem(13, "", 500), true);
  const RldEncoded encoded = encodeItems(items);
  writeRldFile(path, encoded.bytes);
  EXPECT_EQ(TempDir::read(native), encoded.bytes);
  // 306 = the 298 of the block + 8 for the wait's two words.
  EXPECT_EQ(std::filesystem::file_size(native), 306u);
}

TEST(RldReader, RefusesFilesThatDoNotHoldWhatTheirHeaderSays) {
  const std::string good = startOnlyFile();
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  std::string wrongCount = good;
  wrongCount[12] = 2;
  // Appends the first word of a second record but not the integer it announces.
  std::string extraRecordBytes = good + le32(0x0002000D);
  // Drops the zero that ends the leading block's string.
  std::string unterminated = good.substr(0, good.size() - 1);
  std::string badLibraries = good;
  // Claims one library while the field stays empty.
  badLibraries[16] = 1;
  std::string fullLibraryField = good;
  // Fills all 256 bytes of the library field, so the list has no zero after it.
  for (int i = 0; i < 256; ++i) fullLibraryField[static_cast<size_t>(20 + i)] = '1';
  std::string badMagic = good;
  badMagic[1] = 'X';
  std::string hugeCount = good;
  // Setting the top byte of the count word at offsets 12 to 15 makes the count 0x7F000001, far
  // beyond the one record present.
  hugeCount[15] = 0x7F;
  const Case cases[] = {
      {"empty", "", "shorter than the RLD header"},
      {"magic", badMagic, "bad magic"},
      {"count", wrongCount, "header counts 2 records but the file holds 1"},
      {"huge count", hugeCount, "records but the file holds 1"},
      {"integers", extraRecordBytes, "breaks off inside the integers"},
      {"string", unterminated, "has no terminating zero"},
      {"libraries", badLibraries, "library count does not match"},
      {"library field", fullLibraryField, "not followed by zero bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RldReadResult read = readRldBytes(c.bytes);
    EXPECT_FALSE(read.file.has_value());
    // Each error is matched on a distinctive part of its message only; the full text is printed
    // when it fails.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
  // The unaltered bytes are accepted, so each refusal above comes from its single change.
  EXPECT_TRUE(readRldBytes(good).file.has_value());
}

}  // namespace

}  // namespace yumetsu
