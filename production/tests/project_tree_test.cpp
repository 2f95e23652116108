// Making a project's folder tree: exactly the listed tree, the files new games receive, the
// player's files passed over when the installation lacks them, and nothing changed in a folder
// that holds a project file.

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "core/testing/recording_progress.h"
#include "core/testing/scripted_prompter.h"
#include "production/creation_list.h"
#include "production/project_tree.h"
#include "production/tests/production_fixture.h"

namespace yumetsu {

namespace {

// Every entry with its bytes and last write time: a second run must leave all of them.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> snapshot(
    const std::filesystem::path& root) {
  // Each entry is keyed by its relative path from treeOf; folders keep folder entries distinct.
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> entries;
  for (const std::string& relative : treeOf(root)) {
    const std::filesystem::path path = root / relative;
    // Folders record empty content. The last write time is kept too, so a rewrite with identical
    // bytes would still show as a change.
    entries[relative] = {std::filesystem::is_directory(path) ? "" : TempDir::read(path.string()),
                         std::filesystem::last_write_time(path)};
  }
  return entries;
}

TEST(CreationList, StepsInOrder) {
  const auto steps = creationList();
  // Forty steps; the checks below pin chosen indexes, so inserting a step shifts them.
  ASSERT_EQ(steps.size(), 40u);
  EXPECT_EQ(steps.front().source, "game\\");
  EXPECT_EQ(steps[14].source, "data\\res\\init\\rld\\layouter.rld");
  // List sources are CP932 bytes, so the Japanese name is converted before comparing.
  EXPECT_EQ(std::string(steps[15].source), cp932("data\\res\\init\\rld\\終了.rld"));
  EXPECT_EQ(steps[28].destination, "game\\res\\");
  EXPECT_EQ(steps.back().source, "tools\\tts");
  int copies = 0;
  for (const CreationStep& step : steps) copies += step.action == CreationAction::Copy;
  EXPECT_EQ(copies, 18);
  // Nine runtime files, the player and its libraries, which an installation may lack.
  EXPECT_EQ(runtimeFiles().size(), 9u);
}

TEST(MakeTree, MakesExactlyTheListedTree) {
  FakeInstallation installation;
  TempDir project;
  ScriptedPrompter prompter;
  RecordingProgress progress;
  // A file of an earlier attempt is overwritten.
  project.write("game/rld/layouter.rld", "stale");
  const MakeTreeResult result =
      makeTree(folderOf(project.path()), installation.dataFolder(), prompter, progress);
  ASSERT_EQ(result.status, MakeTreeStatus::Made);
  EXPECT_TRUE(prompter.asked().empty());

  // Exact set equality: any extra file or folder the tree maker adds fails the test.
  const std::set<std::string> expected = {"game/",
                                          "game/doc/",
                                          "game/doc/OGGVORBIS COPYING",
                                          "game/doc/readme.txt",
                                          "game/rld/",
                                          "game/rld/layouter.rld",
                                          "game/rld/終了.rld",
                                          "game/res/",
                                          "game/res/s/",
                                          "game/res/s/m/",
                                          "game/res/s/e/",
                                          "game/res/s/v/",
                                          "game/res/g/",
                                          "game/res/g/ev/",
                                          "game/res/g/gn/",
                                          "game/res/g/gn/m/",
                                          "game/res/g/sy/",
                                          "game/res/g/sy/frame.ymg",
                                          "game/yumerun.configuration",
                                          "project/",
                                          "project/settings/",
                                          "project/settings/def.mask.txt",
                                          "project/settings/common.files.txt",
                                          "project/temp/",
                                          "project/temp/layout/",
                                          "project/data/",
                                          "project/data/rsd/",
                                          "tools/",
                                          "tools/tts/"};
  EXPECT_EQ(treeOf(project.path()), expected);
  EXPECT_EQ(TempDir::read(project.file("game/rld/layouter.rld")), "layouter");
  EXPECT_EQ(TempDir::read(project.file("project/settings/def.mask.txt")), "300\tmask\n");

  // The player, its libraries and the tools folder are not in this installation.
  std::vector<std::string> passedOver;
  for (const FCString& source : result.passedOver) passedOver.push_back(source.str());
  // Ten skipped sources: the fake installation holds none of the runtime files or the tools
  // folder. The first is the player and the last is the tools folder.
  ASSERT_EQ(passedOver.size(), 10u);
  EXPECT_EQ(passedOver.front(), installation.dataFolder().str() + "res\\init\\yumerun.exe");
  EXPECT_EQ(passedOver.back(), installation.dataFolder().str() + "res\\init\\tools\\");

  // Forty-one lines are one opening line plus one per step. Step index 14, the layouter copy,
  // therefore appears at progress index 15.
  ASSERT_EQ(progress.steps().size(), 41u);
  EXPECT_EQ(progress.steps()[0], cp932("リソースを作成しています"));
  EXPECT_EQ(progress.steps()[1], cp932("game\\作成中"));
  EXPECT_EQ(progress.steps()[15], "data\\res\\init\\rld\\layouter.rld -> game\\rld\\");
  EXPECT_TRUE(progress.ended());
}

TEST(MakeTree, AFolderWithAProjectFileIsLeftAlone) {
  FakeInstallation installation;
  ScriptedPrompter prompter;
  // Both a lower-case and an upper-case extension must be recognised as a project file.
  for (const char* projectFile : {"game1.rpj", "OTHER.RPJ"}) {
    TempDir project;
    RecordingProgress first;
    ASSERT_TRUE(makeTree(folderOf(project.path()), installation.dataFolder(), prompter, first));
    project.write(projectFile, "2JPR");
    // A file is removed so that a second run refilling the tree would change the snapshot.
    std::filesystem::remove(project.path() / "game" / "rld" / "layouter.rld");
    const auto before = snapshot(project.path());

    RecordingProgress second;
    const MakeTreeResult again =
        makeTree(folderOf(project.path()), installation.dataFolder(), prompter, second);
    EXPECT_EQ(again.status, MakeTreeStatus::ExistingProject) << projectFile;
    EXPECT_EQ(snapshot(project.path()), before) << projectFile;
    // The second run reports nothing to progress, not even the opening line.
    EXPECT_TRUE(second.steps().empty());
    // findProjectFile returns the file with the case it has on disk.
    EXPECT_EQ(findProjectFile(folderOf(project.path()))->str(),
              folderOf(project.path()).str() + projectFile);
  }
}

TEST(MakeTree, AMissingFolderIsMadeOnlyWhenTheUserAgrees) {
  FakeInstallation installation;
  TempDir parent;
  // Two levels are missing, and a refusal must leave even the parent "a" unmade.
  const FCString folder = folderOf(parent.path() / "a" / "b");
  RecordingProgress progress;

  ScriptedPrompter refuses{kAnswerNo};
  EXPECT_EQ(makeTree(folder, installation.dataFolder(), refuses, progress).status,
            MakeTreeStatus::FolderRefused);
  ASSERT_EQ(refuses.asked().size(), 1u);
  EXPECT_EQ(refuses.asked()[0].text,
            cp932("指定されたフォルダはありません。\n作成してもよろしいですか？\n") + folder.str());
  EXPECT_FALSE(std::filesystem::exists(parent.path() / "a"));

  ScriptedPrompter agrees{kAnswerYes};
  EXPECT_TRUE(makeTree(folder, installation.dataFolder(), agrees, progress));
  EXPECT_TRUE(std::filesystem::is_regular_file(parent.path() / "a" / "b" / "game" / "rld" /
                                               "layouter.rld"));

  // A folder named to be made is made without a question; the trailing "\" is added.
  ScriptedPrompter silent;
  std::string named = folderOf(parent.path() / "c").str();
  // The trailing separator is removed to show that makeTree adds it back.
  named.pop_back();
  EXPECT_TRUE(makeTree(FCString(std::string_view(named)), installation.dataFolder(), silent,
                       progress, MissingFolder::Create));
  EXPECT_TRUE(silent.asked().empty());
  EXPECT_TRUE(std::filesystem::is_directory(parent.path() / "c" / "tools" / "tts"));
}

TEST(MakeTree, CancellingStopsTheList) {
  FakeInstallation installation;
  TempDir project;
  ScriptedPrompter prompter;
  // The recorder cancels on its third step: the opening line, "game\", and then "game\doc\".
  RecordingProgress progress(3);  // the opening line, "game\", then cancel at "game\doc\"
  EXPECT_EQ(
      makeTree(folderOf(project.path()), installation.dataFolder(), prompter, progress).status,
      MakeTreeStatus::Cancelled);
  // Only the folder made before the cancel remains, and progress is still ended.
  EXPECT_EQ(treeOf(project.path()), (std::set<std::string>{"game/"}));
  EXPECT_TRUE(progress.ended());
}

}  // namespace

}  // namespace yumetsu
