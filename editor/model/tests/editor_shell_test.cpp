// The editor program without windows: the menu's enabled commands, open and save through the
// dialogs with the recent list kept across a restart, the placement grid, the require-project
// question in front of a command that needs a project, and the close sequence.

#include "editor/model/editor_shell.h"

#include <gtest/gtest.h>

#include "core/native_path.h"
#include "core/progress.h"
#include "core/testing/fake_clock.h"
#include "core/testing/temp_dir.h"
#include "editor/model/testing/scripted_ui.h"
#include "scenario/chart_view_port.h"
#include "scenario/project_file.h"

namespace yumetsu {
namespace {

// Dereferences the conversion result without a check, so every native path the fixture passes here
// must convert to the framework's form.
FCString stored(const std::string& native) { return *fromNativePath(native); }

// A saved project "game" in its own folder of dir, and a settings file beside it.
struct ShellFixture {
  TempDir dir;
  ScriptedUi ui;
  SilentProgress progress;
  FakeClock clock;
  ChartViewPort view;
  // The settings file sits in the temporary folder beside the project folder, and every shell
  // started from one fixture uses it, so a later shell reads what an earlier one stored there.
  FCString settingsPath = stored(dir.file("settings.rnf"));
  FCString projectPath;

  // Writes a saved project that holds only a root chart to dir/game/game.rpj before any shell
  // exists, passing the scripted ui in case writing asks something.
  ShellFixture() {
    std::filesystem::create_directories(dir.path() / "game");
    LoomerProject settings;
    // The trailing "/" makes fromNativeFolder read the string as a folder.
    settings.setLocation(*fromNativeFolder((dir.path() / "game").string() + "/"), FCString("game"));
    UxNodeManager nodes;
    nodes.createRootChart();
    projectPath = stored((dir.path() / "game" / "game.rpj").string());
    writeProjectFile(projectPath, settings, nodes, ui);
  }
  // Each call builds a fresh shell on the same ui, clock, view and settings path, so calling it a
  // second time after the first shell is gone acts as a restart.
  std::unique_ptr<EditorShell> start() {
    return std::make_unique<EditorShell>(
        EditorShell::Environment{ui, progress, clock, FCString(), settingsPath}, view);
  }
};

TEST(EditorShell, TheMenuEnablesWhatIsBuiltAndWhatTheHistoryHolds) {
  ShellFixture f;
  auto shell = f.start();
  EXPECT_FALSE(shell->projectOpen());
  EXPECT_EQ(shell->windowTitle(), FCString("\x82\xe4\x82\xdf\x82\xc2\x82\xae"));  // ゆめつぐ
  // Even with no project open, the view already shows the root chart of the session's node set.
  EXPECT_EQ(f.view.shownChart(), shell->session().nodes().root());
  for (MenuCommand command : {MenuCommand::OpenProject, MenuCommand::SaveProject,
                              MenuCommand::PlacementGrid, MenuCommand::Exit})
    EXPECT_TRUE(shell->enabled(command)) << static_cast<int>(command);
  // Not built yet, nothing to go to, or no window given for them.
  for (MenuCommand command : {MenuCommand::Undo, MenuCommand::Redo, MenuCommand::History,
                              MenuCommand::Release, MenuCommand::DebugRun,
                              MenuCommand::RecentFirst, MenuCommand::About,
                              MenuCommand::NewProject})
    EXPECT_FALSE(shell->enabled(command)) << static_cast<int>(command);
  // About turns on only once a showAbout callback is set; an empty lambda is enough.
  shell->showAbout = [] {};
  EXPECT_TRUE(shell->enabled(MenuCommand::About));

  // The open dialog's answer comes from the scripted ui's file queue, so OpenProject picks
  // projectPath without a window.
  f.ui.files.push_back(f.projectPath);
  shell->run(MenuCommand::OpenProject);
  ASSERT_TRUE(shell->projectOpen());
  EXPECT_EQ(shell->windowTitle(), f.projectPath);
  EXPECT_FALSE(shell->enabled(MenuCommand::Undo));  // a fresh history
  // A snapshot adds the first undo step, which is what enables Undo.
  ASSERT_TRUE(shell->history().takeSnapshot(FCString("edit")));
  EXPECT_TRUE(shell->enabled(MenuCommand::Undo));
  EXPECT_FALSE(shell->enabled(MenuCommand::History));  // no list window given
  shell->showHistoryList = [] {};
  EXPECT_TRUE(shell->enabled(MenuCommand::History));
  EXPECT_FALSE(shell->enabled(MenuCommand::Redo));
  // Undoing moves that step to the redo side, so Redo becomes enabled.
  shell->run(MenuCommand::Undo);
  EXPECT_TRUE(shell->enabled(MenuCommand::Redo));
}

TEST(EditorShell, SavedProjectsComeBackNewestFirstAfterARestart) {
  ShellFixture f;
  {
    auto shell = f.start();
    // openPath opens the project directly, without the open dialog.
    ASSERT_TRUE(shell->openPath(f.projectPath));
    // Saving is what puts the path on the recent list.
    shell->run(MenuCommand::SaveProject);
    EXPECT_EQ(shell->recentNewestFirst(), std::vector<FCString>{f.projectPath});
    EXPECT_TRUE(shell->enabled(MenuCommand::RecentFirst));
    // With a project open, closeRequested asks whether to save; No returns true, and leaving the
    // block then destroys the shell.
    f.ui.script({kAnswerNo});  // the question before exit: leave without saving
    EXPECT_TRUE(shell->closeRequested());
  }
  // The restarted shell reads the recent list back from the shared settings file.
  auto restarted = f.start();
  EXPECT_EQ(restarted->recentNewestFirst(), std::vector<FCString>{f.projectPath});
  f.ui.script({kAnswerYes});  // open the latest project?
  // OpenLatest asks before it opens the newest entry; scriptUsedUp then confirms that exactly the
  // one scripted Yes was consumed.
  restarted->run(MenuCommand::OpenLatest);
  EXPECT_TRUE(restarted->projectOpen());
  EXPECT_TRUE(f.ui.scriptUsedUp());
}

TEST(EditorShell, CancellingTheQuestionBeforeExitKeepsTheEditor) {
  ShellFixture f;
  auto shell = f.start();
  // With no project open there is nothing to save, so the close goes ahead with no question.
  EXPECT_TRUE(shell->closeRequested());  // no project: nothing asked
  EXPECT_TRUE(f.ui.asked().empty());
  ASSERT_TRUE(shell->openPath(f.projectPath));
  // Cancel makes closeRequested return false and leaves the project open.
  f.ui.script({kAnswerCancel});
  EXPECT_FALSE(shell->closeRequested());
  EXPECT_TRUE(shell->projectOpen());
}

TEST(EditorShell, CommandsThatNeedAProjectAskForOneFirst) {
  ShellFixture f;
  auto shell = f.start();
  int shown = 0;
  shell->showProjectSettings = [&] { ++shown; };
  // The require-project question comes before the command; answering No stops it, so the settings
  // callback never runs.
  f.ui.script({kAnswerNo});  // create a project now? no
  shell->run(MenuCommand::ProjectSettings);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(f.ui.asked().size(), 1u);

  ASSERT_TRUE(shell->openPath(f.projectPath));
  // Once a project is open the command runs straight away, with no further question.
  shell->run(MenuCommand::ProjectSettings);
  EXPECT_EQ(shown, 1);
}

TEST(EditorShell, TheViewTakesTheSettingsAfterTheSettingsDialog) {
  ShellFixture f;
  auto shell = f.start();
  ASSERT_TRUE(shell->openPath(f.projectPath));
  ProjectSession& session = shell->session();
  // appliedEdgeWidth is the value the view has taken, which is kept apart from the value held in
  // settings().
  const int32_t edgeBefore = session.appliedEdgeWidth();
  // The callback stands in for the dialog and edits the session's settings directly.
  shell->showProjectSettings = [&] {
    session.settings().edgeWidth = edgeBefore + 2;
    session.settings().rangeSelectDelay = 750;
  };
  int projectShown = 0;
  shell->projectShown = [&] { ++projectShown; };
  // Only after the callback returns does run apply the edge width and range-select delay to the
  // view and call projectShown once.
  shell->run(MenuCommand::ProjectSettings);
  EXPECT_EQ(session.appliedEdgeWidth(), edgeBefore + 2);
  EXPECT_EQ(session.appliedRangeSelectDelay(), 750);
  EXPECT_EQ(projectShown, 1);
}

TEST(EditorShell, ThePlacementGridIsACheckedOptionBit) {
  ShellFixture f;
  auto shell = f.start();
  // The menu check mirrors the session's grid option bit, whatever its starting value; two runs
  // bring it back.
  const bool before = shell->checked(MenuCommand::PlacementGrid);
  shell->run(MenuCommand::PlacementGrid);
  EXPECT_NE(shell->checked(MenuCommand::PlacementGrid), before);
  EXPECT_EQ(shell->session().gridOn(), !before);
  shell->run(MenuCommand::PlacementGrid);
  EXPECT_EQ(shell->checked(MenuCommand::PlacementGrid), before);
}

}  // namespace
}  // namespace yumetsu
