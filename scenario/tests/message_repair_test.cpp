// Repairing every message after the character registry changed.

#include <gtest/gtest.h>

#include "core/testing/recording_progress.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/message_group_edit.h"
#include "scenario/message_repair.h"
#include "scenario/tests/message_group_fixture.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// 太郎 4, 先生 6, アリサ 5 (once アリス), ボブ 7.
struct RepairFixture : CharacterFixture {
  // Adds アリサ as 5 and ボブ as 7 to the fixture's 太郎 4 and 先生 6.
  RepairFixture() {
    add(5, "アリサ");
    add(7, "ボブ");
  }
};

// Shows how repair reconciles each stored name line with the registry. A parenthesised registered
// name fills in the missing id (@-1 becomes 5). A registered id replaces the stale name inside the
// parenthesis or after the mark. A registered name with an unknown id takes that name's id (ボブ 40
// becomes 7). An unknown name and id becomes -1. Lines that already agree, or have an empty name,
// give no result.
TEST(MessageRepair, Table) {
  RepairFixture f;
  f.add(8, "アリス2");
  struct Case {
    const char* stored;
    const char* repaired;  // "" when unchanged
  } cases[] = {
      {"アリ（アリサ）@-1.3", "アリ（アリサ）@5.3"},
      {"アリ（アリス）@5.3", "アリ（アリサ）@5.3"},
      {"＋アリス@5.-1", "＋アリサ@5.-1"},
      {"↓アリ（アリス）@5.0x10", "↓アリ（アリサ）@5.0x10"},
      {"＠ボブ@40.-1", "＠ボブ@7.-1"},
      {"謎@40.-1", "謎@-1.-1"},
      {"謎@-1.-1", ""},
      {"ボブ@7.12", ""},
      {"先生（太郎）@4.-1", ""},
      {"@3.-1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const std::string params = "1," + sjis(c.stored) + "\nbody";
    // An empty optional means nothing changed. Otherwise groupParams reads the repaired group.
    const auto repaired = repairGroupMessages(params, f.characters);
    if (*c.repaired == '\0') {
      EXPECT_FALSE(repaired.has_value());
      continue;
    }
    ASSERT_TRUE(repaired.has_value());
    EXPECT_EQ(groupParams(*repaired), sjisText(std::string("1,") + c.repaired + "\nbody"));
  }
}

// Two groups and one command of code 220 share a scene. Only the group with a stale name changes:
// its params are repaired, its explanation is rebuilt from the messages, and its id becomes -1.
// The other group keeps its params, explain and id 3. The progress total counts only the two
// groups, and one snapshot precedes the changes.
TEST(MessageRepair, EveryGroupOfTheProject) {
  RepairFixture f;
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode* scene = root->createChild(200, 16, NODE_SCENE);
  auto group = [&](const char* utf8Params, const char* utf8Explain) {
    UxChartNode* node = scene->createCommandChild(0, 0, CMD_MESSAGEGROUP, sjisText(utf8Params), 3,
                                                  sjisText(utf8Explain));
    return node;
  };
  UxChartNode* broken = group("2,アリス@5.1\nやあ\f謎@9.2\nだれ", "old");
  UxChartNode* fine = group("1,ボブ@7.3\nよし", "kept as it was");
  scene->createCommandChild(0, 0, 220, FCString("bg"));

  std::vector<std::string> snapshots;
  RecordingProgress progress;
  const int changed = repairAllMessages(
      manager, f.characters,
      {[&](const FCString& label) { snapshots.push_back(label.str()); }, &progress});
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(snapshots,
            (std::vector<std::string>{sjis("キャラ登録の変更に伴うメッセージの修正直前")}));
  EXPECT_EQ(progress.total(), 2);
  EXPECT_TRUE(progress.ended());

  EXPECT_EQ(broken->command->params, sjisText("2,アリサ@5.1\nやあ\f謎@-1.2\nだれ"));
  EXPECT_EQ(broken->command->explain, sjisText("[アリサ] やあ\n[謎] だれ"));
  EXPECT_EQ(broken->command->id, -1);
  EXPECT_EQ(fine->command->params, sjisText("1,ボブ@7.3\nよし"));
  EXPECT_EQ(fine->command->explain, sjisText("kept as it was"));
  EXPECT_EQ(fine->command->id, 3);
}

// With no groups, the snapshot is still taken once, but the progress window is never ended and the
// result is 0.
TEST(MessageRepair, NoGroupsMeansNoProgress) {
  RepairFixture f;
  UxNodeManager manager;
  manager.createRootChart();
  RecordingProgress progress;
  int snapshots = 0;
  EXPECT_EQ(
      repairAllMessages(manager, f.characters, {[&](const FCString&) { ++snapshots; }, &progress}),
      0);
  EXPECT_EQ(snapshots, 1);
  EXPECT_FALSE(progress.ended());
}

}  // namespace

}  // namespace yumetsu
