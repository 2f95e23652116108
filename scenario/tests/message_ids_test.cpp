// Message IDs: checking, defining the undefined IDs and renumbering, in node-id order; the IDs
// that are never handed out; cancelling; the capacity warning; the report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress.h"
#include "core/testing/recording_progress.h"
#include "core/testing/scripted_prompter.h"
#include "scenario/message_ids.h"
#include "scenario/tests/rld_fixture.h"

namespace yumetsu {

namespace {

// Holds a project with one scene "序章" and a shared MessageIdState. It also keeps a scripted
// prompter and a silent progress for tools that are given none. snapshots and reports record what
// the tools ask to save and show.
struct MessageIdFixture {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  MessageIdState state;
  ScriptedPrompter prompter;
  SilentProgress silent;
  std::vector<std::string> snapshots;
  int reports = 0;

  // The state starts reset with capacity 20000, matching the default capacity that tools() passes.
  MessageIdFixture() { resetMessageIds(state, 20000); }

  // Each group is a command node of code 218 added to the same scene, so node ids rise in creation
  // order.
  UxChartNode* group(std::string_view utf8Params) { return p.command(scene, 218, utf8Params); }
  std::string params(const UxChartNode* node) const { return node->command->params.str(); }

  // Builds the tool set over the fixture's shared state, nodes and characters, with capacity,
  // prompter and progress. A progress passed in replaces the silent one. takeSnapshot and
  // showReport are then replaced by recorders, so tests can count snapshots and reports.
  MessageIdTools tools(int32_t capacity = 20000, Progress* progress = nullptr) {
    MessageIdTools t{state,    p.nodes,  p.characters.characters,
                     capacity, prompter, progress != nullptr ? *progress : silent,
                     {},       {},       {}};
    t.takeSnapshot = [this](const FCString& label) { snapshots.push_back(label.str()); };
    t.showReport = [this] { ++reports; };
    return t;
  }
  // Calls the scan directly with only a prompter port, so no confirmation, snapshot or report from
  // the tools is involved.
  bool scan(MessageIdMode mode, MessageIdScope scope) {
    MessageIdScanPorts ports;
    ports.prompter = &prompter;
    return scanMessageIds(state, p.nodes, p.characters.characters, mode, scope, ports);
  }
};

// After a yes, every message with a registered character is numbered from 1 in node-id order: 50
// and -1 become 1 and 2, and the second group gets 3. nextId ends one past the last id given. The
// old id 50 is no longer marked used. One snapshot and one report are produced.
TEST(MessageIds, RenumberingNumbersEveryMessageInNodeIdOrder) {
  MessageIdFixture f;
  UxChartNode* first = f.group("2,太郎@4.50\nm1\f先生@6.-1\nm2");
  UxChartNode* second = f.group("1,＋太郎@4.7\nm3");
  f.prompter.script({kAnswerYes});
  EXPECT_TRUE(f.tools().renumberAll());
  EXPECT_EQ(f.params(first), sjis("2,太郎@4.1\nm1\f先生@6.2\nm2"));
  EXPECT_EQ(f.params(second), sjis("1,＋太郎@4.3\nm3"));
  EXPECT_EQ(f.state.nextId, 4);
  EXPECT_EQ(f.state.total, 3);
  EXPECT_EQ(f.snapshots, std::vector<std::string>{sjis("ナンバリングを新規にやり直す前（全体）")});
  EXPECT_EQ(f.reports, 1);
  EXPECT_TRUE(f.state.used[1] && f.state.used[2] && f.state.used[3]);
  EXPECT_FALSE(f.state.used[50]);
}

// The check marks 57 as the highest id, so nextId is 58. Defining then gives the two undefined
// messages 58 and 59; "先生@6" has no second field and counts as undefined. The already-set 57 and
// 10 stay unchanged.
TEST(MessageIds, DefiningAfterACheckContinuesAfterTheHighestId) {
  MessageIdFixture f;
  UxChartNode* a = f.group("2,太郎@4.57\nx\f太郎@4.-1\ny");
  UxChartNode* b = f.group("2,先生@6.10\nz\f先生@6\nw");
  ASSERT_TRUE(f.tools().check());
  EXPECT_EQ(f.state.nextId, 58);
  EXPECT_EQ(f.reports, 1);
  f.prompter.script({kAnswerYes});
  EXPECT_TRUE(f.tools().defineUndefined());
  EXPECT_EQ(f.params(a), sjis("2,太郎@4.57\nx\f太郎@4.58\ny"));
  EXPECT_EQ(f.params(b), sjis("2,先生@6.10\nz\f先生@6.59\nw"));
  EXPECT_EQ(f.snapshots, std::vector<std::string>{sjis("追加ナンバリング前（全体）")});
  EXPECT_EQ(f.state.nextId, 60);
}

// Without a check, nextId is still 1 while 1 and 2 are taken, so assignment skips to 3.
TEST(MessageIds, AssigningNeverHandsOutAnIdInUse) {
  MessageIdFixture f;
  // No check first: the next ID is still 1 while 1 and 2 are taken.
  UxChartNode* a = f.group("3,太郎@4.1\nx\f太郎@4.-1\ny\f太郎@4.2\nz");
  ASSERT_TRUE(f.scan(MessageIdMode::Assign, MessageIdScope::UndefinedOnly));
  EXPECT_EQ(f.params(a), sjis("3,太郎@4.1\nx\f太郎@4.3\ny\f太郎@4.2\nz"));

  // Renumbering keeps away from the ID of a message it does not number (no character).
  UxChartNode* b = f.group("2,誰か@-1.2\nq\f太郎@4.9\nr");
  // After the reset, renumbering all gives a's messages 1, 3 and 4. The 2 held by b's message with
  // character -1 is skipped, so b's second message gets 5.
  resetMessageIds(f.state, 20000);
  ASSERT_TRUE(f.scan(MessageIdMode::Assign, MessageIdScope::All));
  EXPECT_EQ(f.params(a), sjis("3,太郎@4.1\nx\f太郎@4.3\ny\f太郎@4.4\nz"));
  EXPECT_EQ(f.params(b), sjis("2,誰か@-1.2\nq\f太郎@4.5\nr"));
}

// Only the third message counts. "名無し" has no "@", so it has no character, and character 300 is
// unregistered. Its "x" reads as ID 0, so nextId is 1.
TEST(MessageIds, MessagesWithoutACharacterKeepTheirIdAndAreNotCounted) {
  MessageIdFixture f;
  UxChartNode* a = f.group("3,名無し\nx\f太郎@300.-1\ny\f太郎@4.x\nz");
  ASSERT_TRUE(f.scan(MessageIdMode::Check, MessageIdScope::All));
  EXPECT_EQ(f.state.total, 1);
  EXPECT_EQ(f.state.defined[4], 1);  // "x" reads as ID 0
  EXPECT_TRUE(f.state.used[0]);
  EXPECT_EQ(f.state.nextId, 1);
  // Assigning still rewrites the name-only line as "名無し@-1.-1" without giving it an id. The
  // unregistered message keeps -1, and "x" is stored as "0".
  ASSERT_TRUE(f.scan(MessageIdMode::Assign, MessageIdScope::UndefinedOnly));
  EXPECT_EQ(f.params(a), sjis("3,名無し@-1.-1\nx\f太郎@300.-1\ny\f太郎@4.0\nz"));
}

// A group flagged kNodeInvalid is still numbered, while a command node flagged kNodeLink is left
// as written.
TEST(MessageIds, LinksAreSkippedInvalidGroupsCounted) {
  MessageIdFixture f;
  UxChartNode* invalid = f.group("1,太郎@4.-1\nx");
  invalid->kind |= kNodeInvalid;
  UxChartNode* link = f.scene->createChild(0, 0, NODE_COMMAND | kNodeLink);
  link->command = std::make_unique<UxKorvanEditData>();
  link->command->fill(218, -1, sjisText("1,太郎@4.-1\ny"), FCString(), 0, 0);
  ASSERT_TRUE(f.scan(MessageIdMode::Assign, MessageIdScope::UndefinedOnly));
  EXPECT_EQ(f.params(invalid), sjis("1,太郎@4.1\nx"));
  EXPECT_EQ(f.params(link), sjis("1,太郎@4.-1\ny"));
}

// With no groups, the summary reports 0 messages, next ID 1, and capacity minus one (19999) as the
// largest usable ID.
TEST(MessageIds, ProjectWithoutGroupsChecksToNothing) {
  MessageIdFixture f;
  ASSERT_TRUE(f.tools().check());
  EXPECT_EQ(f.state.total, 0);
  EXPECT_EQ(f.state.nextId, 1);
  EXPECT_EQ(
      messageIdSummary(f.state),
      sjisText(
          "利用されているメッセージ数：0\n次に利用されるメッセージID：1\n利用可能な最大メッセージID：19999"));
}

// With capacity 100, the stored id 100 is outside the tracked range, yet the check succeeds. It
// reports 99 as the largest managed ID and 100 as the largest used one in one information prompt.
// nextId still follows to 101, and used stays sized to the capacity.
TEST(MessageIds, IdsAtOrBeyondTheCapacityAreReportedNotRefused) {
  MessageIdFixture f;
  f.group("1,太郎@4.100\nx");
  f.prompter.acceptInformation(true);
  ASSERT_TRUE(f.tools(100).resetAndCheck(false));
  ASSERT_EQ(f.prompter.asked().size(), 1u);
  const std::string& text = f.prompter.asked()[0].text;
  EXPECT_NE(text.find(sjis("既読管理される最大メッセージID：【B】99【N】")), std::string::npos);
  EXPECT_NE(text.find(sjis("利用されている最大メッセージID：【B】100【-1】")), std::string::npos);
  EXPECT_EQ(f.state.nextId, 101);
  EXPECT_EQ(f.state.used.size(), 100u);
}

// In both modes, the window gets the caption 進行 and a mode-specific heading and text. Its total is
// the number of groups. Each group's caption is recorded as one step in node order, and the window
// is ended.
TEST(MessageIds, TheScanShowsItsProgressWindow) {
  MessageIdFixture f;
  UxChartNode* a = f.group("1,太郎@4.-1\nx");
  UxChartNode* b = f.group("1,太郎@4.-1\ny");
  a->caption = FCString(sjis("一つ目"));
  b->caption = FCString(sjis("二つ目"));
  const struct {
    MessageIdMode mode;
    const char* heading;
    const char* text;
  } cases[] = {
      {MessageIdMode::Check, "メッセージIDの調査", "ナンバリングされたメッセージを検出しています"},
      {MessageIdMode::Assign, "メッセージIDの設定", "メッセージをナンバリングしています"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    RecordingProgress progress;
    MessageIdScanPorts ports;
    ports.progress = &progress;
    ASSERT_TRUE(scanMessageIds(f.state, f.p.nodes, f.p.characters.characters, c.mode,
                               MessageIdScope::All, ports));
    EXPECT_EQ(progress.caption(), sjis("進行"));
    EXPECT_EQ(progress.heading(), sjis(c.heading));
    EXPECT_EQ(progress.text(), sjis(c.text));
    EXPECT_EQ(progress.total(), 2);
    EXPECT_EQ(progress.steps(), (std::vector<std::string>{sjis("一つ目"), sjis("二つ目")}))
        << "each group's caption takes the text's place in its turn";
    EXPECT_TRUE(progress.ended());
  }
}

// The scripted No declines defining, so nothing is snapshotted. The Yes then starts renumbering,
// which the progress cancels at the second group. Neither group's params change, the state's
// nextId and total stay as before, the window is still ended, and no report is shown.
TEST(MessageIds, CancelledOrDeclinedNumberingChangesNothing) {
  MessageIdFixture f;
  UxChartNode* a = f.group("1,太郎@4.-1\nx");
  UxChartNode* b = f.group("1,太郎@4.-1\ny");
  f.prompter.script({kAnswerNo, kAnswerYes});
  EXPECT_FALSE(f.tools().defineUndefined());
  EXPECT_TRUE(f.snapshots.empty());

  RecordingProgress cancelling(2);  // the second group's step cancels
  const MessageIdState before = f.state;
  EXPECT_FALSE(f.tools(20000, &cancelling).renumberAll());
  EXPECT_EQ(f.params(a), sjis("1,太郎@4.-1\nx"));
  EXPECT_EQ(f.params(b), sjis("1,太郎@4.-1\ny"));
  EXPECT_EQ(f.state.nextId, before.nextId);
  EXPECT_EQ(f.state.total, before.total);
  EXPECT_TRUE(cancelling.ended());
  EXPECT_EQ(f.reports, 0);
}

// Each row gives the counts of messages with and without an ID for one character. 幽霊 with
// character 9 falls under the unregistered row. The TOTAL row adds only 太郎's two and 先生's one.
// kReportOnOpening lists every character with messages. Speaking and undefined together list only
// 先生. kReportSilent lists the registered characters without messages, drawn in grey.
TEST(MessageIds, ReportListsCountsPerCharacterAsTheFilterAsks) {
  MessageIdFixture f;
  f.group("4,太郎@4.5\na\f太郎@4.6\nb\f先生@6.-1\nc\f幽霊@9.1\nd");
  ASSERT_TRUE(f.scan(MessageIdMode::Check, MessageIdScope::All));
  const UxCharacterTable& characters = f.p.characters.characters;
  EXPECT_EQ(messageIdReport(f.state, characters, kReportOnOpening),
            sjisText("000001 : 000000   [ ⊆0xFF0000⊇未定義のキャラ⊆-1⊇ ]\n"
                     "000002 : 000000   [ 太郎 ]\n"
                     "000000 : 000001   [ 先生 ]\n"
                     "-----------------------------------------------------\n"
                     "000002 : 000001   [ TOTAL ]\n"));
  EXPECT_EQ(messageIdReport(f.state, characters, kReportSpeaking | kReportUndefined),
            sjisText("000000 : 000001   [ 先生 ]\n"
                     "-----------------------------------------------------\n"
                     "000002 : 000001   [ TOTAL ]\n"));
  EXPECT_EQ(messageIdReport(f.state, characters, kReportSilent),
            sjisText("⊆0xA0A0A0⊇000000 : 000000   [ 予約A ]⊆-1⊇\n"
                     "⊆0xA0A0A0⊇000000 : 000000   [ 記述 ]⊆-1⊇\n"
                     "⊆0xA0A0A0⊇000000 : 000000   [ 予約B ]⊆-1⊇\n"
                     "-----------------------------------------------------\n"
                     "000002 : 000001   [ TOTAL ]\n"));
  MessageReportBoxes boxes;
  EXPECT_EQ(boxes.filter(), 0x31u);
  boxes.speaking = false;
  boxes.silent = true;
  EXPECT_EQ(boxes.filter(), 0x2u);
}

}  // namespace

}  // namespace yumetsu
