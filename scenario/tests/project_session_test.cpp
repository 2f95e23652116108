#include "scenario/project_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/native_path.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "scenario/project_file.h"
#include "scenario/tests/chart_fixture.h"
#include "scenario/tests/stored_block.h"

namespace yumetsu {

namespace {

FCString stored(const std::string& native) { return *fromNativePath(native); }
FCString folderOf(const TempDir& dir) { return *fromNativeFolder(dir.path().string() + "/"); }

const std::string kManager = cp932("ゆめつぐ Manager");

// A saved project "game" in dir whose stored folder is dir itself; returns its path.
FCString saveSample(const TempDir& dir, int32_t edgeWidth = 8) {
  LoomerProject settings;
  settings.setLocation(folderOf(dir), FCString("game"));
  settings.edgeWidth = edgeWidth;
  UxNodeManager nodes;
  ChartFixture chart(nodes);
  ScriptedPrompter quiet;
  const FCString path = stored(dir.file("game.rpj"));
  writeProjectFile(path, settings, nodes, quiet);
  return path;
}

TEST(ProjectSession, OpeningAProjectWhereItSaysItIsAsksNothing) {
  TempDir dir;
  const FCString path = saveSample(dir, 12);
  ScriptedPrompter prompter;
  ProjectSession session(prompter);
  session.startEmpty();
  ASSERT_TRUE(session.open(path));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(session.settings().name, "game");
  EXPECT_EQ(session.settings().folder, folderOf(dir));
  EXPECT_EQ(session.nodes().size(), 14u);
  EXPECT_EQ(session.nodes().owner(), &session);
  EXPECT_FALSE(session.modified());
  EXPECT_EQ(session.appliedEdgeWidth(), 12);
}

TEST(ProjectSession, AnEdgeWidthTooWideForTheNodesIsKeptButNotApplied) {
  TempDir dir;
  const FCString path = saveSample(dir, 21);  // min(96, 48) / 2 - 4 = 20
  ScriptedPrompter prompter;
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(path));
  EXPECT_EQ(session.settings().edgeWidth, 21);
  EXPECT_EQ(session.appliedEdgeWidth(), 8);
}

struct RefusedOpen {
  const char* what;
  std::string file;     // name in the folder
  std::string bytes;    // its content (not written when empty)
  const char* message;  // start of the expected message, or null for none
};

TEST(ProjectSession, RefusedOpensLeaveTheOpenProjectAlone) {
  TempDir dir;
  saveSample(dir);
  const std::string good = TempDir::read(dir.file("game.rpj"));
  std::string tooNew = good;
  tooNew[4] = 3;  // settings version 3
  std::string broken = good;
  broken.resize(broken.size() - 10);
  const RefusedOpen cases[] = {
      {"missing file", "missing.rpj", "", "指定されたプロジェクトがみつかりません。"},
      {"other extension", "game.txt", good, "指定されたファイル "},
      {"no magic", "plain.rpj", "just text", nullptr},
      {"too new", "new.rpj", tooNew, "ロードしようとしたプロジェクトは、新しすぎて"},
      {"truncated", "cut.rpj", broken, "プロジェクトファイルが壊れているため、読み込めません。"},
  };
  for (const RefusedOpen& c : cases) {
    if (!c.bytes.empty()) dir.write(c.file, c.bytes);
    ScriptedPrompter prompter;
    prompter.acceptInformation(true);
    ProjectSession session(prompter);
    session.startEmpty();
    session.settings().name = "current";
    const UxNodeManager* nodesBefore = &session.nodes();
    EXPECT_FALSE(session.open(stored(dir.file(c.file)))) << c.what;
    EXPECT_EQ(session.settings().name, "current") << c.what;
    EXPECT_EQ(&session.nodes(), nodesBefore) << c.what;
    EXPECT_EQ(session.nodes().size(), 2u) << c.what;
    if (c.message == nullptr) {
      EXPECT_TRUE(prompter.asked().empty()) << c.what;
    } else {
      ASSERT_EQ(prompter.asked().size(), 1u) << c.what;
      EXPECT_EQ(prompter.asked()[0].title, kManager) << c.what;
      EXPECT_EQ(prompter.asked()[0].text.rfind(cp932(c.message), 0), 0u) << c.what;
    }
  }
}

TEST(ProjectSession, AProjectOpenElsewhereIsRefused) {
  TempDir dir;
  const FCString path = saveSample(dir);
  ScriptedPrompter prompter;
  prompter.acceptInformation(true);
  ProjectSession session(prompter);
  session.openElsewhere = [&](const FCString& asked) { return asked == path; };
  EXPECT_FALSE(session.open(path));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_NE(prompter.asked()[0].text.find(path.str()), std::string::npos);
  // A reload of the same project does not ask.
  EXPECT_TRUE(session.open(path, {.reload = true, .interactive = false}));
}

TEST(ProjectSession, AMovedProjectOffersItsNewFolder) {
  TempDir original, moved;
  saveSample(original);
  std::filesystem::copy_file(original.file("game.rpj"), moved.file("game.rpj"));
  const FCString path = stored(moved.file("game.rpj"));

  // OK moves the project, and an interactive open offers to save it there.
  {
    ScriptedPrompter prompter{kAnswerOk, kAnswerYes};
    ProjectSession session(prompter);
    ASSERT_TRUE(session.open(path));
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[0].title, cp932("プロジェクトフォルダ"));
    EXPECT_EQ(
        prompter.asked()[0].text.rfind(folderOf(original).str() + "\n" + folderOf(moved).str(), 0),
        0u);
    EXPECT_EQ(session.settings().folder, folderOf(moved));
    EXPECT_EQ(session.settings().fileName, "game.rpj");
    EXPECT_FALSE(session.modified());
    // Saved in the new folder: opening it again asks nothing.
    ScriptedPrompter again;
    ProjectSession reopened(again);
    ASSERT_TRUE(reopened.open(path));
    EXPECT_TRUE(again.asked().empty());
  }
  // Declined: the project still uses the folder and name the file really has.
  std::filesystem::copy_file(original.file("game.rpj"), moved.file("copy.rpj"));
  ScriptedPrompter prompter{kAnswerCancel};
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(stored(moved.file("copy.rpj"))));
  EXPECT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(session.settings().folder, folderOf(moved));
  EXPECT_EQ(session.settings().fileName, "copy.rpj");
  EXPECT_EQ(session.projectFolder(), folderOf(moved));
  EXPECT_EQ(*session.settings().fullPath(), stored(moved.file("copy.rpj")));
}

TEST(ProjectSession, AModifiedProjectIsOfferedForSavingFirst) {
  TempDir dir;
  const FCString path = saveSample(dir);
  ScriptedPrompter prompter{kAnswerYes};
  ProjectSession session(prompter);
  session.startEmpty();
  session.settings().setLocation(folderOf(dir), FCString("before"));
  session.setModified(true);
  FCString chosen;
  session.chooseSavePath = [&](const FCString& folder, const FCString& name) {
    chosen = folder;
    chosen.append(name);
    return std::optional<FCString>(chosen);
  };
  ASSERT_TRUE(session.open(path));
  EXPECT_EQ(prompter.asked()[0].title, "yes / no");
  EXPECT_EQ(chosen, stored(dir.file("before.rpj")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("before.rpj")));
  EXPECT_EQ(session.settings().name, "game");
}

TEST(ProjectSession, UnresolvedAddressesAreReportedAndTheOpenGoesOn) {
  TempDir dir;
  std::string bytes = "2JPR";
  {
    LoomerProject settings;
    settings.setLocation(folderOf(dir), FCString("game"));
    RecordWriter out(bytes);
    settings.writeSettings(out);
    out.flush();
  }
  std::vector<StoredNode> nodes = smallTree();
  nodes[4].refLink = {42};
  bytes += storedBlock(0, 5, nodes);
  dir.write("game.rpj", bytes);
  ScriptedPrompter prompter;
  prompter.acceptInformation(true);
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(stored(dir.file("game.rpj"))));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text, cp932("ロード中置換できなかったアドレスがあります"));
  EXPECT_EQ(session.nodes().size(), 5u);
}

TEST(ProjectSession, SavingNeedsANameAndRecordsThePath) {
  TempDir dir;
  ScriptedPrompter prompter;
  ProjectSession session(prompter);
  session.startEmpty();
  EXPECT_FALSE(session.save(stored(dir.file("x.rpj")), true));  // no name: nothing saved
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.rpj")));

  session.settings().setLocation(folderOf(dir), FCString("game"));
  session.setModified(true);
  ASSERT_TRUE(session.save(stored(dir.file("x.rpj")), true));
  EXPECT_FALSE(session.modified());
  EXPECT_EQ(session.recent().entries().back(), stored(dir.file("x.rpj")));
  ASSERT_TRUE(session.save(stored(dir.file("snapshot.rpj")), false, true));
  EXPECT_EQ(session.recent().entries().size(), 1u);  // snapshots are not recent projects

  // Without a path: not interactive, the project's own file when it exists.
  EXPECT_FALSE(session.save(std::nullopt, false));  // game.rpj does not exist, no dialog
  ASSERT_TRUE(session.save(stored(dir.file("game.rpj")), true));
  session.nodes().root()->createChild(0, 0, NODE_SCENE);
  ASSERT_TRUE(session.save(std::nullopt, false));
  EXPECT_NE(TempDir::read(dir.file("game.rpj")), TempDir::read(dir.file("x.rpj")));
  // Interactive: the dialog decides, and no choice saves nothing.
  EXPECT_FALSE(session.save(std::nullopt, true));
}

}  // namespace

}  // namespace yumetsu
