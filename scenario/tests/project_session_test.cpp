/*
 * Tests ProjectSession, which opens, reloads and saves a project file and takes the user's answers
 * from a ScriptedPrompter. Most tests first save a sample project with saveSample, then open it
 * and check the settings, node tree, lock file, title and prompts. A session holds a lock file
 * beside the project it has open. The tests show that a lock held by a live session refuses
 * others, that a stale lock is taken over, and that the lock moves with a save under another name.
 * A refused open leaves the session's current project untouched, and a failed save keeps the
 * project modified.
 */
#include "scenario/project_session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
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
// The trailing slash makes the native path a folder path before it is converted.
FCString folderOf(const TempDir& dir) { return *fromNativeFolder(dir.path().string() + "/"); }

// The title of the session's information boxes, compared in cp932.
const std::string kManager = cp932("ゆめつぐ Manager");

// A saved project "game" in dir whose stored folder is dir itself; returns its path.
FCString saveSample(const TempDir& dir, int32_t edgeWidth = 8) {
  LoomerProject settings;
  settings.setLocation(folderOf(dir), FCString("game"));
  settings.edgeWidth = edgeWidth;
  UxNodeManager nodes;
  // The fixture's tree is what an opened session counts: 14 nodes.
  ChartFixture chart(nodes);
  ScriptedPrompter quiet;
  const FCString path = stored(dir.file("game.rpj"));
  writeProjectFile(path, settings, nodes, quiet);
  return path;
}

// The stored folder is the folder the file lies in, so no relocation box appears; the loaded tree
// belongs to the session and starts unmodified.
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

// The stored width of 21 is kept in settings, but it is one past the limit of 20 for the sample's
// nodes, so the applied width is 8.
TEST(ProjectSession, AnEdgeWidthTooWideForTheNodesIsKeptButNotApplied) {
  TempDir dir;
  const FCString path = saveSample(dir, 21);  // min(96, 48) / 2 - 4 = 20
  ScriptedPrompter prompter;
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(path));
  EXPECT_EQ(session.settings().edgeWidth, 21);
  EXPECT_EQ(session.appliedEdgeWidth(), 8);
}

// One way an open can be refused; message is matched against the start of the only box shown.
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
  // Byte 4 is the low byte of the settings version, so this file claims version 3.
  tooNew[4] = 3;  // settings version 3
  std::string broken = good;
  // Ten bytes short, so the reader runs out partway through the file.
  broken.resize(broken.size() - 10);
  const RefusedOpen cases[] = {
      {"missing file", "missing.rpj", "", "指定されたプロジェクトがみつかりません。"},
      {"other extension", "game.txt", good, "指定されたファイル "},
      {"no magic", "plain.rpj", "just text", nullptr},
      {"too new", "new.rpj", tooNew, "ロードしようとしたプロジェクトは、新しすぎて"},
      {"truncated", "cut.rpj", broken, "プロジェクトファイルが壊れているため、読み込めません。"},
  };
  // Each case starts from a fresh empty session named current; after the failed open, the same
  // manager object with its two nodes must still be in place.
  for (const RefusedOpen& c : cases) {
    // The missing-file case has no bytes, so no file is written for it.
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
    // A file without the magic is not taken for a broken project, so no box is shown.
    if (c.message == nullptr) {
      EXPECT_TRUE(prompter.asked().empty()) << c.what;
    } else {
      ASSERT_EQ(prompter.asked().size(), 1u) << c.what;
      EXPECT_EQ(prompter.asked()[0].title, kManager) << c.what;
      EXPECT_EQ(prompter.asked()[0].text.rfind(cp932(c.message), 0), 0u) << c.what;
    }
  }
}

// The first session's open creates game.rpj.lock. A second session's open is refused with a box
// naming the path, while the holder may open and reload without any prompt. The lock also stops
// the second session's save, and it disappears when the holder is destroyed.
TEST(ProjectSession, AProjectOpenInAnotherSessionIsRefusedUntilItIsClosed) {
  TempDir dir;
  const FCString path = saveSample(dir);
  const std::string lockFile = dir.file("game.rpj.lock");
  ScriptedPrompter first, second;
  second.acceptInformation(true);
  auto holder = std::make_unique<ProjectSession>(first);
  ASSERT_TRUE(holder->open(path));
  EXPECT_TRUE(std::filesystem::exists(lockFile));

  ProjectSession other(second);
  other.startEmpty();
  EXPECT_FALSE(other.open(path));
  ASSERT_EQ(second.asked().size(), 1u);
  EXPECT_EQ(second.asked()[0].text.rfind(cp932("指定されたプロジェクトは、すでに他のエディタ"), 0), 0u);
  EXPECT_NE(second.asked()[0].text.find(path.str()), std::string::npos);
  EXPECT_TRUE(other.settings().name.empty());  // the open project was kept
  // Its holder may open it again, and a reload does not ask.
  EXPECT_TRUE(holder->open(path));
  // A non-interactive reload; like the plain open before it, it asks the holder nothing.
  EXPECT_TRUE(holder->open(path, {.reload = true, .interactive = false}));
  EXPECT_TRUE(first.asked().empty());
  // Nor may the other session save over it.
  other.settings().setLocation(folderOf(dir), FCString("game"));
  // The save over the locked file is refused, and its box is the second one shown.
  EXPECT_FALSE(other.save(path, false));
  EXPECT_EQ(second.asked().size(), 2u);

  holder.reset();  // the editor closes: the lock goes with it
  EXPECT_FALSE(std::filesystem::exists(lockFile));
  // With the lock gone, the open succeeds without another box.
  EXPECT_TRUE(other.open(path));
  EXPECT_EQ(second.asked().size(), 2u);
}

// The lock names process 4242; since no session holds it, the open takes it over, shows one box
// naming the old holder as pid@name, and writes its own pid into the file.
TEST(ProjectSession, ALockLeftByAProcessThatIsGoneIsTakenOverWithANote) {
  TempDir dir;
  const FCString path = saveSample(dir);
  dir.write("game.rpj.lock", "4242\nelsewhere\n");  // nobody holds it
  ScriptedPrompter prompter;
  prompter.acceptInformation(true);
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(path));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_NE(prompter.asked()[0].text.find("4242@elsewhere"), std::string::npos);
  EXPECT_NE(TempDir::read(dir.file("game.rpj.lock")).find(std::to_string(::getpid())),
            std::string::npos);
}

// A copy placed in another folder still stores the original folder. With OK to move and Yes to
// save, the session takes the new folder and saves there at once, so it is unmodified and a later
// open asks nothing.
TEST(ProjectSession, AMovedProjectOffersItsNewFolder) {
  TempDir original, moved;
  saveSample(original);
  std::filesystem::copy_file(original.file("game.rpj"), moved.file("game.rpj"));
  const FCString path = stored(moved.file("game.rpj"));

  // OK moves the project, and an interactive open offers to save it there.
  {
    // Answers in order: OK to the folder box, then Yes to the offer to save.
    ScriptedPrompter prompter{kAnswerOk, kAnswerYes};
    ProjectSession session(prompter);
    ASSERT_TRUE(session.open(path));
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[0].title, cp932("プロジェクトフォルダ"));
    // The box text starts with the stored folder, a newline, and then the folder where the file
    // was found.
    EXPECT_EQ(
        prompter.asked()[0].text.rfind(folderOf(original).str() + "\n" + folderOf(moved).str(), 0),
        0u);
    EXPECT_EQ(session.settings().folder, folderOf(moved));
    EXPECT_EQ(session.settings().fileName, "game.rpj");
    EXPECT_FALSE(session.modified());
    // Saved in the new folder: opening it again (once closed here) asks nothing.
    session.startEmpty();
    ScriptedPrompter again;
    ProjectSession reopened(again);
    ASSERT_TRUE(reopened.open(path));
    EXPECT_TRUE(again.asked().empty());
  }
  // Declined: the project still uses the folder and name the file really has.
  std::filesystem::copy_file(original.file("game.rpj"), moved.file("copy.rpj"));
  // Cancel on the folder box: nothing is saved, yet folder, file name and full path follow where
  // the file really is.
  ScriptedPrompter prompter{kAnswerCancel};
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(stored(moved.file("copy.rpj"))));
  EXPECT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(session.settings().folder, folderOf(moved));
  EXPECT_EQ(session.settings().fileName, "copy.rpj");
  EXPECT_EQ(session.projectFolder(), folderOf(moved));
  EXPECT_EQ(*session.settings().fullPath(), stored(moved.file("copy.rpj")));
}

// Opening over a modified project asks yes or no first. Yes saves it through chooseSavePath, which
// receives the project's folder and a name ending in .rpj and accepts them, before game is loaded.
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

// A block whose node 4 refers to the missing node 42 still opens after a repair; the single box
// starts with the fixed heading and lists that repair.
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
  const FCString path = stored(dir.file("game.rpj"));
  ASSERT_TRUE(session.open(path));
  ASSERT_EQ(prompter.asked().size(), 1u);
  const std::string report = prompter.asked()[0].text;
  EXPECT_EQ(report.rfind(cp932("ロード中置換できなかったアドレスがあります\n\nプロジェクトファイルに壊れた箇所"), 0),
            0u);
  EXPECT_NE(report.find(cp932("ノード 4 が参照するノード 42 がない")), std::string::npos);
  // Only the dangling reference is dropped, so all five nodes remain.
  EXPECT_EQ(session.nodes().size(), 5u);

  // The first save over the mended file keeps the damaged one beside it, once.
  ASSERT_TRUE(session.save(path, false));
  // The first save copies the damaged bytes to game.rpj.damaged and names that file in a box; the
  // second save shows no box and makes no second copy.
  EXPECT_EQ(TempDir::read(dir.file("game.rpj.damaged")), bytes);
  EXPECT_NE(TempDir::read(dir.file("game.rpj")), bytes);
  EXPECT_NE(prompter.asked().back().text.find("game.rpj.damaged"), std::string::npos);
  const size_t shown = prompter.asked().size();
  ASSERT_TRUE(session.save(path, false));
  EXPECT_EQ(prompter.asked().size(), shown);
  EXPECT_FALSE(std::filesystem::exists(dir.file("game.rpj.damaged.2")));
}

// The theme and the grid bit saved with the project come back on open, with the theme read from
// the editor data folder and the characters from the project's settings folder. A parameter edit
// is written by the next save, and the character file keeps its entry.
TEST(ProjectSession, RegistriesAndThemeComeWithTheProjectAndAreSavedWithIt) {
  TempDir dir, data;
  const FCString path = saveSample(dir);
  {
    ScriptedPrompter quiet;
    ProjectSession session(quiet);
    ASSERT_TRUE(session.open(path));
    session.settings().theme = FCString("blue");
    session.settings().optionBits |= kOptionPlacementGrid;
    ASSERT_TRUE(session.save(path, false));
  }
  // These files are written after the first session has closed, so the open below reads them.
  std::filesystem::create_directories(dir.file("project/settings"));
  dir.write("project/settings/def.characters.txt", "5\t0\tHanako\t\n");
  std::filesystem::create_directories(data.file("theme/blue"));
  data.write("theme/blue/theme.txt", "title=blue\nwidth=800\nstyle=Novel\n");

  ScriptedPrompter prompter;
  ProjectSession session(prompter);
  // The data folder is set before open, since the open loads the theme named in the settings.
  session.setEditorDataFolder(folderOf(data));
  ASSERT_TRUE(session.open(path));
  EXPECT_TRUE(session.gridOn());
  ASSERT_TRUE(session.theme().has_value());
  EXPECT_EQ(session.theme()->width, 800);
  EXPECT_TRUE(session.theme()->novelStyle());
  EXPECT_EQ(session.registries().characters.characters().count(5), 1u);

  // A registry edit is written by the next save of the project.
  session.registries().parameters.setDescription(3, FCString("luck"));
  // A nullopt path saves to the project's own file without a dialog.
  ASSERT_TRUE(session.save(std::nullopt, false));
  EXPECT_NE(TempDir::read(dir.file("project/settings/def.params.txt")).find("3\tluck\n"),
            std::string::npos);
  EXPECT_NE(TempDir::read(dir.file("project/settings/def.characters.txt")).find("Hanako"),
            std::string::npos);
}

// A file of mode 0444 opens read-only with a marked title. Saving to that file, or with no path,
// asks chooseSavePath for another name, and a nullopt answer saves nothing and keeps the project
// modified. Given copy.rpj, the save succeeds, the session is no longer read-only, and the lock
// moves to the new file.
TEST(ProjectSession, AReadOnlyProjectFileIsNeverWrittenAndSavesUnderAnotherName) {
  TempDir dir;
  const FCString path = saveSample(dir);
  const std::string before = TempDir::read(dir.file("game.rpj"));
  ASSERT_EQ(::chmod(dir.file("game.rpj").c_str(), 0444), 0);
  ScriptedPrompter prompter;
  prompter.acceptInformation(true);
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(path));
  EXPECT_TRUE(session.readOnly());
  EXPECT_EQ(session.title().str(), path.str() + cp932(" [読み取り専用]"));

  int asked = 0;
  std::optional<FCString> answer;
  session.chooseSavePath = [&](const FCString&, const FCString&) {
    ++asked;
    return answer;
  };
  session.setModified(true);
  EXPECT_FALSE(session.save(path, false));  // its own file: another name is asked for
  EXPECT_FALSE(session.save(std::nullopt, false));
  // Both refused saves went to the dialog.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(session.modified());
  EXPECT_EQ(TempDir::read(dir.file("game.rpj")), before);

  answer = stored(dir.file("copy.rpj"));
  ASSERT_TRUE(session.save(std::nullopt, false));
  EXPECT_FALSE(session.readOnly());
  EXPECT_EQ(session.title(), *answer);
  EXPECT_TRUE(std::filesystem::exists(dir.file("copy.rpj")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("copy.rpj.lock")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("game.rpj.lock")));
}

// Saving onto a directory throws; the session stays modified, keeps the title and lock of
// game.rpj, and leaves no lock beside the target.
TEST(ProjectSession, AFailedSaveKeepsTheOldFileAndTheProjectModified) {
  TempDir dir;
  const FCString path = saveSample(dir);
  std::filesystem::create_directory(dir.file("taken.rpj"));  // cannot be replaced by a file
  ScriptedPrompter prompter;
  prompter.acceptInformation(true);
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(path));
  session.nodes().root()->createChild(0, 0, NODE_SCENE);
  session.setModified(true);
  EXPECT_ANY_THROW(session.save(stored(dir.file("taken.rpj")), false));
  EXPECT_TRUE(session.modified());
  EXPECT_EQ(session.title(), path);  // still the project of its own file, which holds its lock
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.rpj")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("taken.rpj.lock")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("game.rpj.lock")));
}

// A reload shows again the scene that has the shown scene's caption, now taken from the new tree.
TEST(ProjectSession, AReloadShowsTheSceneOfTheSameCaptionAgain) {
  TempDir dir;
  const FCString path = saveSample(dir);
  ScriptedPrompter prompter;
  ProjectSession session(prompter);
  ASSERT_TRUE(session.open(path));
  std::vector<UxChartNode*> scenes;
  session.nodes().scenesNamed(FCString(cp932("序章")), scenes);
  ASSERT_FALSE(scenes.empty());
  session.showScene(scenes.front());
  ASSERT_TRUE(session.open(path, {.reload = true, .interactive = false}));
  ASSERT_NE(session.shownScene(), nullptr);
  EXPECT_EQ(session.shownScene()->caption, FCString(cp932("序章")));
  // The shown scene belongs to the session's current manager.
  EXPECT_EQ(&session.shownScene()->manager(), &session.nodes());
  // An ordinary open shows the scene chart.
  ASSERT_TRUE(session.open(path));
  EXPECT_EQ(session.shownScene(), nullptr);
}

// A save needs a project name: without setLocation nothing is written. A save records its path in
// the recent list unless the third argument marks it as a snapshot. With no path, a
// non-interactive save uses the project's own file only when that file exists.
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
  // The last entry is the path saved most recently.
  EXPECT_EQ(session.recent().entries().back(), stored(dir.file("x.rpj")));
  ASSERT_TRUE(session.save(stored(dir.file("snapshot.rpj")), false, true));
  EXPECT_EQ(session.recent().entries().size(), 1u);  // snapshots are not recent projects

  // Without a path: not interactive, the project's own file when it exists.
  EXPECT_FALSE(session.save(std::nullopt, false));  // game.rpj does not exist, no dialog
  // Saving as game.rpj makes the project's own file exist for the pathless save below.
  ASSERT_TRUE(session.save(stored(dir.file("game.rpj")), true));
  session.nodes().root()->createChild(0, 0, NODE_SCENE);
  ASSERT_TRUE(session.save(std::nullopt, false));
  // The node added after the x.rpj save makes the later file differ.
  EXPECT_NE(TempDir::read(dir.file("game.rpj")), TempDir::read(dir.file("x.rpj")));
  // Interactive: the dialog decides, and no choice saves nothing.
  EXPECT_FALSE(session.save(std::nullopt, true));
}

}  // namespace

}  // namespace yumetsu
