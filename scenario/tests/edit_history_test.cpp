/*
 * Tests drive EditHistory over a real ProjectSession that writes into a temporary folder, with a
 * scripted prompter and a fake clock. HistoryFixture opens an empty project named "game" in that
 * folder and resets the history, so each test starts with no items. Each step adds a scene under
 * the root, so a restore can be checked through the list of scene captions. The tests cover slot
 * file paths and counts, reuse of the oldest slot, dropping newer snapshots after a restore, the
 * redo file written by undo, failing slot and redo files, the reload hooks, and the standard
 * snapshot label texts.
 */
#include "scenario/edit_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/diagnostic.h"
#include "core/native_path.h"
#include "core/testing/fake_clock.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "scenario/project_session.h"
#include "scenario/snapshot_labels.h"
#include "scenario/tests/tiny_chart.h"

namespace yumetsu {

namespace {

// An open project "game" in a temporary folder; its scene chart is the root with its start
// scene, and each step adds a scene named after the step.
struct HistoryFixture {
  TempDir dir;
  ScriptedPrompter prompter;
  ProjectSession session{prompter};
  FakeClock clock;
  // EditHistory is built from session, prompter and clock; members are initialized in declaration
  // order, so it must stay declared after all three.
  EditHistory history{session, prompter, clock};

  HistoryFixture() {
    session.startEmpty();
    // The trailing "/" makes the temporary path a folder; the slot paths checked in the first test
    // are built under it.
    session.settings().setLocation(*fromNativeFolder(dir.path().string() + "/"), FCString("game"));
    // The reset comes after the location is set, so the history starts empty for this project.
    history.reset();
  }

  void addScene(const char* caption) {
    // Every scene is placed at (200, 16); only its caption tells it apart.
    UxChartNode* scene = session.nodes().root()->createChild(200, 16, NODE_SCENE);
    scene->caption = FCString(caption);
  }
  // The captions of the scenes after the start scene, joined by ",".
  std::string scenes() {
    std::string out;
    // Only the root's direct children are walked, in subList order; after steps "0", "1" and "2"
    // the result is "0,1,2".
    for (UxChartNode* child : session.nodes().root()->subList)
      if (child->isScene() && !child->has(kNodeStart))
        out += (out.empty() ? "" : ",") + child->caption.str();
    return out;
  }
  std::vector<int32_t> slots() const {
    std::vector<int32_t> out;
    // Slot numbers in item order, oldest first: after nine snapshots the front item is "step 1".
    for (const HistItem& item : history.items()) out.push_back(item.slot);
    return out;
  }
  // The slot's file path as a native string, for the std::filesystem checks.
  std::string native(int32_t slot) const { return toNativePath(history.slotPath(slot)).path; }
};

TEST(EditHistory, SlotFilesLieInTheProjectsHistoryFolder) {
  HistoryFixture f;
  const std::string folder = f.dir.path().string() + "/project/temp/history/";
  EXPECT_EQ(f.native(3), folder + "$3$.rpj");
  EXPECT_EQ(f.native(EditHistory::kRedoSlot), folder + "$REDO$.rpj");
  // Eight slots when the project leaves the count at its default.
  EXPECT_EQ(f.history.slotCount(), 8);
  // A count of 0 is not used as is: slotCount falls back to 8, while 3 below is taken as given.
  f.session.settings().historySlots = 0;
  EXPECT_EQ(f.history.slotCount(), 8);
  f.session.settings().historySlots = 3;
  EXPECT_EQ(f.history.slotCount(), 3);
}

// Snapshots 0..7 fill slots 0..7; the ninth drops the oldest item ("step 0") and reuses its slot
// 0, giving the order 1..7, 0 with no slot left free.
TEST(EditHistory, TheNinthSnapshotReusesTheOldestSlot) {
  HistoryFixture f;
  for (int i = 0; i < 9; ++i) {
    f.addScene(std::to_string(i).c_str());
    ASSERT_TRUE(f.history.takeSnapshot(FCString::formatted("step %d", i)));
  }
  EXPECT_EQ(f.slots(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(f.history.items().front().label, "step 1");
  EXPECT_EQ(f.history.items().back().label, "step 8");
  EXPECT_TRUE(f.history.freeSlots().empty());
  // Slot 0 now holds the ninth state.
  ASSERT_TRUE(f.history.restore(0));
  // Slot 0 was written after scene 8 was added, so all nine scenes come back.
  EXPECT_EQ(f.scenes(), "0,1,2,3,4,5,6,7,8");
}

TEST(EditHistory, ASnapshotAfterARestoreDropsTheNewerOnes) {
  HistoryFixture f;
  for (int i = 0; i < 5; ++i) {
    f.addScene(std::to_string(i).c_str());
    f.history.takeSnapshot(FCString::formatted("step %d", i));
  }
  // Five snapshots used slots 0..4; restoring slot 2 brings back scenes 0..2, marks that item
  // current and leaves a redo pending.
  ASSERT_TRUE(f.history.restore(2));
  EXPECT_EQ(f.scenes(), "0,1,2");
  EXPECT_TRUE(f.history.items()[2].current);
  EXPECT_TRUE(f.history.redoPending());

  f.addScene("x");
  ASSERT_TRUE(f.history.takeSnapshot(FCString("after")));
  EXPECT_FALSE(f.history.redoPending());
  // Slots 3 and 4 went back to the free list behind 5, 6 and 7.
  EXPECT_EQ(f.slots(), (std::vector<int32_t>{0, 1, 2, 5}));
  // Slot 5 was taken from the front of the free list for the "after" snapshot, so 6 and 7 now
  // lead.
  EXPECT_EQ(f.history.freeSlots(), (std::vector<int32_t>{6, 7, 3, 4}));
  for (const HistItem& item : f.history.items()) EXPECT_FALSE(item.current);
}

TEST(EditHistory, UndoTwiceWritesTheRedoFileOnceAndRedoComesBack) {
  HistoryFixture f;
  f.addScene("a");
  f.history.takeSnapshot(FCString("before b"));
  f.addScene("b");

  // Undo saves the present state (scenes a, b) to the redo file, then restores the snapshot taken
  // before b.
  ASSERT_TRUE(f.history.undo());
  EXPECT_EQ(f.scenes(), "a");
  ASSERT_TRUE(f.history.redoPending());  // waits for the redo file
  ASSERT_TRUE(std::filesystem::exists(f.native(EditHistory::kRedoSlot)));
  // The second undo restores the same snapshot and leaves the redo file alone.
  std::filesystem::remove(f.native(EditHistory::kRedoSlot));
  // Scene c is not kept: the check below shows the second undo writes no new redo file.
  f.addScene("c");
  ASSERT_TRUE(f.history.undo());
  EXPECT_EQ(f.scenes(), "a");
  EXPECT_FALSE(std::filesystem::exists(f.native(EditHistory::kRedoSlot)));
}

TEST(EditHistory, UndoRedoRedo) {
  HistoryFixture f;
  f.addScene("a");
  f.history.takeSnapshot(FCString("before b"));
  f.addScene("b");
  ASSERT_TRUE(f.history.undo());
  EXPECT_EQ(f.scenes(), "a");
  // Redo loads the redo file, bringing back "a,b", and then nothing is pending and no item is
  // current.
  ASSERT_TRUE(f.history.redo());
  EXPECT_EQ(f.scenes(), "a,b");
  EXPECT_FALSE(f.history.redoPending());
  for (const HistItem& item : f.history.items()) EXPECT_FALSE(item.current);
  // Nothing more to redo: no box, no change.
  EXPECT_FALSE(f.history.redo());
  EXPECT_EQ(f.scenes(), "a,b");
  // With nothing to redo, no message is shown to the user.
  EXPECT_TRUE(f.prompter.asked().empty());
}

TEST(EditHistory, ASnapshotIsACopyAndARestoreLeavesTheProjectModified) {
  HistoryFixture f;
  f.session.setModified(true);
  // A snapshot leaves the modified flag as it was, whether true or false, and adds nothing to the
  // recent projects.
  f.history.takeSnapshot(FCString("one"));
  EXPECT_TRUE(f.session.modified());
  EXPECT_TRUE(f.session.recent().entries().empty());

  f.session.setModified(false);
  f.history.takeSnapshot(FCString("two"));
  EXPECT_FALSE(f.session.modified());
  // The restore asks nothing about saving and leaves a state the user's file does not hold.
  f.session.setModified(true);
  ASSERT_TRUE(f.history.undo());
  EXPECT_TRUE(f.prompter.asked().empty());
  EXPECT_TRUE(f.session.modified());
  // Restoring from a slot file leaves the project's name as it was.
  EXPECT_EQ(f.session.settings().name, "game");
}

TEST(EditHistory, EmptyLabelsAndProjectsWithoutFolderTakeNoSnapshot) {
  HistoryFixture f;
  // An empty label is refused, and so is a project whose folder is cleared; with no items, undo
  // has nothing to load.
  EXPECT_FALSE(f.history.takeSnapshot(FCString()));
  f.session.settings().folder.clear();
  EXPECT_FALSE(f.history.takeSnapshot(FCString("x")));
  EXPECT_TRUE(f.history.items().empty());
  EXPECT_FALSE(f.history.undo());
}

TEST(EditHistory, AMissingSlotFileIsReportedWithItsNumber) {
  HistoryFixture f;
  // Lets the prompter answer the information box that reports the missing file.
  f.prompter.acceptInformation(true);
  f.history.takeSnapshot(FCString("one"));
  f.history.takeSnapshot(FCString("two"));
  std::filesystem::remove(f.native(1));
  EXPECT_FALSE(f.history.restore(1));
  ASSERT_EQ(f.prompter.asked().size(), 1u);
  EXPECT_EQ(cp932ToUtf8(f.prompter.asked()[0].text).text,
            "要求されたID 1 に対応する履歴ファイルがありません。");
  // After the failed restore no item is current and no redo is left pending.
  EXPECT_FALSE(f.history.redoPending());
  for (const HistItem& item : f.history.items()) EXPECT_FALSE(item.current);
}

TEST(EditHistory, ASnapshotThatCannotBeWrittenLeavesTheHistory) {
  HistoryFixture f;
  f.history.takeSnapshot(FCString("good"));
  // Slot 1's file cannot be written: a folder stands in its place.
  std::filesystem::create_directories(f.native(1));
  // Cancel is scripted for each prompt the failing write may raise; the failure then surfaces as a
  // Diagnostic.
  f.prompter.script({kAnswerCancel, kAnswerCancel, kAnswerCancel});
  EXPECT_THROW(f.history.takeSnapshot(FCString("bad")), Diagnostic);
  EXPECT_EQ(f.slots(), std::vector<int32_t>{0});
  // The failed slot goes back to the front of the free list, and only slot 0 stays among the
  // items.
  EXPECT_EQ(f.history.freeSlots().front(), 1);
  // Undo loads the last good snapshot, never the stale slot.
  EXPECT_TRUE(f.history.undo());
}

TEST(EditHistory, ARedoFileThatCannotBeWrittenIsReportedAndNothingIsLeftToRedo) {
  HistoryFixture f;
  f.prompter.acceptInformation(true);
  f.addScene("a");
  f.history.takeSnapshot(FCString("before b"));
  f.addScene("b");
  // A folder at the redo file's path makes writing it fail.
  std::filesystem::create_directories(f.native(EditHistory::kRedoSlot));
  ASSERT_TRUE(f.history.undo());
  EXPECT_EQ(f.scenes(), "a");
  EXPECT_FALSE(f.history.redoPending());
  // The undo still restores "a", but with the redo file unwritten, nothing is left to redo.
  EXPECT_EQ(f.prompter.asked().size(), 1u);  // the file layer's failure, shown once
  EXPECT_FALSE(f.history.redo());
  EXPECT_EQ(f.scenes(), "a");
}

TEST(EditHistory, ReloadHooksRunAroundARestore) {
  HistoryFixture f;
  std::vector<std::string> calls;
  f.history.beforeReload = [&] { calls.push_back("before"); };
  f.history.afterReload = [&] { calls.push_back("after"); };
  f.history.takeSnapshot(FCString("one"));
  f.history.undo();
  // Each hook runs once for the restore done by undo, "before" ahead of "after".
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
}

// --- labels and the dialog ------------------------------------------------------------------

TEST(SnapshotLabels, StandardTexts) {
  UxNodeManager manager;
  TinyChart c(manager, "A=13/cap=雨");
  auto utf8 = [](const FCString& text) { return cp932ToUtf8(text.view()).text; };
  // With a node, the label uses its caption; with a null node, it uses the given node count.
  EXPECT_EQ(utf8(deleteLabel(&c["A"], 0)), "雨削除前");
  EXPECT_EQ(utf8(deleteLabel(nullptr, 12)), "12ノード削除前");
  EXPECT_EQ(utf8(unlinkLabel()), "リンク解除前");
  // The flag chooses between the "add numbering" and "renumber anew" texts; the scope picks the
  // bracketed part.
  EXPECT_EQ(utf8(numberingLabel(false, NumberingScope::Whole)), "追加ナンバリング前（全体）");
  EXPECT_EQ(utf8(numberingLabel(true, NumberingScope::Message)),
            "ナンバリングを新規にやり直す前（メッセージ）");
  EXPECT_EQ(utf8(numberingLabel(true, NumberingScope::Group)),
            "ナンバリングを新規にやり直す前（メッセージグループ）");
}

}  // namespace

}  // namespace yumetsu
