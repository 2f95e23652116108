// The expansion of a message group into one CMD_MESSAGE record per message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_channel.h"
#include "scenario/command_codes.h"
#include "scenario/message_group_expansion.h"
#include "scenario/tests/message_group_fixture.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// Keeps the records that expandMessageGroup fills together with plain pointers to them. The
// pointers in items come from list's elements, so they are only read while the same Expanded is
// alive.
struct Expanded {
  std::vector<const UxKorvanEditData*> items;
  FCXList<UxKorvanEditData> list;
};

// Converts the UTF-8 test text to the stored encoding, wraps it in a CMD_MESSAGEGROUP record with
// id -1, expands it and collects a pointer to each resulting record. source stays null unless a
// test checks where the records point back to.
void expand(std::string_view utf8Params, const MessageGroupContext& context, Expanded& out,
            UxChartNode* source = nullptr) {
  UxKorvanEditData group;
  group.fill(CMD_MESSAGEGROUP, -1, sjisText(utf8Params), FCString(), 0, 0);
  expandMessageGroup(group, source, context, out.list);
  // Appends without clearing, so each expansion needs a fresh Expanded; the loops below declare
  // one per case.
  for (UxKorvanEditData* item : out.list) out.items.push_back(item);
}

// Traces a two-message group. The name line "先生（太郎）@4.120" gives id 4 and 120 as the second field.
// explain puts the registered name 太郎 before the written name. The fourteenth field is the part
// before the parenthesis, "先生". The body keeps its newline and its ", " as the last field.
TEST(MessageGroupExpansion, OneMessageItemPerMessage) {
  CharacterFixture f;
  Expanded out;
  UxNodeManager manager;
  UxChartNode* source = manager.createRootChart();
  expand("2,先生（太郎）@4.120\nおはよう。\n今日は, 早いね。\f＋太郎@4.-1\nうん", f.context(), out,
         source);
  ASSERT_EQ(out.items.size(), 2u);
  const UxKorvanEditData& first = *out.items[0];
  EXPECT_EQ(first.code, CMD_MESSAGE);
  EXPECT_EQ(first.id, 4);
  EXPECT_EQ(first.aux, 0);
  EXPECT_EQ(first.layoutVersion(), 3);
  EXPECT_EQ(first.pageMode, 1);
  EXPECT_EQ(first.source, source);
  EXPECT_EQ(first.explain, sjisText("太郎.先生（太郎）"));
  EXPECT_EQ(
      first.params,
      sjisText("4,120,1,1,0,0,0,1073750562,-1,-1,0,150,-1,先生,おはよう。\n今日は, 早いね。"));
  // The second message's "＋" mark gives page mode 4, which also appears as the fourth params
  // field. Its written "-1" passes through as the second field.
  const UxKorvanEditData& second = *out.items[1];
  EXPECT_EQ(second.aux, 2);
  EXPECT_EQ(second.pageMode, 4);
  EXPECT_EQ(second.explain, sjisText("太郎.太郎"));
  EXPECT_EQ(second.params, sjisText("4,-1,1,4,0,0,0,1073750562,-1,-1,0,150,-1,太郎,うん"));
}

// Each case pairs a name-line mark with the page mode expected in the normal and the novel style.
// Only the unmarked line differs between the two styles (1 against 2).
TEST(MessageGroupExpansion, DisplayModePerMarkAndNovelStyle) {
  CharacterFixture f;
  struct Case {
    const char* mark;
    int mode, novelMode;
  } cases[] = {{"", 1, 2}, {"＠", 1, 1}, {"↓", 2, 2}, {"＋", 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    for (bool novel : {false, true}) {
      Expanded out;
      expand(std::string("1,") + c.mark + "太郎@4.7\nx", f.context(0, novel), out);
      ASSERT_EQ(out.items.size(), 1u);
      const int mode = novel ? c.novelMode : c.mode;
      EXPECT_EQ(out.items[0]->pageMode, mode);
      EXPECT_EQ(out.items[0]->params, sjisText("4,7,1," + std::to_string(mode) +
                                               ",0,0,0,1073750562,-1,-1,0,150,-1,太郎,x"));
    }
  }
}

// Blanks before the name and after "@" are skipped. "0x6" reads as 6 and "0b101" as 5, and both
// land in the first two params fields.
TEST(MessageGroupExpansion, IdsAcceptTheFrameworkNumberFormsAndBlanks) {
  CharacterFixture f;
  Expanded out;
  expand("1,  \t先生@ \t0x6.0b101\nx", f.context(), out);
  ASSERT_EQ(out.items.size(), 1u);
  EXPECT_EQ(out.items[0]->id, 6);
  EXPECT_EQ(out.items[0]->params, sjisText("6,5,1,1,0,0,0,1073750562,-1,-1,0,150,-1,先生,x"));
}

// 謎 with character 40 is not among the fixture's registered 4 and 6. The message therefore becomes
// character 1, explain starts with "stageDirection.", and the body gets the full written name and
// a space in front. Exactly one debug line names the CID and the name.
TEST(MessageGroupExpansion, AnUnregisteredCharacterBecomesADescription) {
  CharacterFixture f;
  std::vector<std::string> debug;
  setDebugSink([&](std::string_view line) { debug.emplace_back(line); });
  Expanded out;
  expand("1,＋謎（花子）@40.-1\nだれ？", f.context(), out);
  // Resets the sink before the asserts so later output cannot reach the local vector after this
  // test ends.
  setDebugSink({});
  ASSERT_EQ(out.items.size(), 1u);
  const UxKorvanEditData& item = *out.items[0];
  EXPECT_EQ(item.id, 1);
  EXPECT_EQ(item.explain, sjisText("stageDirection.謎（花子）"));
  EXPECT_EQ(item.params, sjisText("1,-1,1,4,0,0,0,1073750562,-1,-1,0,150,-1,謎,謎（花子） だれ？"));
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_EQ(debug[0],
            sjis("Rld出力中に登録されていないキャラのメッセージが見つかりました。記述の形式で"
                 "出力されます。\nCID:40 謎（花子）\n"));
}

// A count of 0, a negative count and an empty text each expand to no records.
TEST(MessageGroupExpansion, EmptyGroupsExpandToNothing) {
  CharacterFixture f;
  for (const char* params : {"0,", "-1,a@4.-1\nx", ""}) {
    Expanded out;
    expand(params, f.context(), out);
    EXPECT_TRUE(out.items.empty()) << params;
  }
}

}  // namespace

}  // namespace yumetsu
