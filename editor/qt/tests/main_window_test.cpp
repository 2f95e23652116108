// The main window's wiring on the offscreen platform: its menu is built from the table with
// the shell's enabled states, a menu command reaches the shell (open through the file
// dialog: the title names the project), and closing runs the close sequence, whose Cancel
// keeps the window.

#include "editor/qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

#include <filesystem>

#include "core/native_path.h"
#include "core/progress.h"
#include "core/testing/fake_clock.h"
#include "core/testing/temp_dir.h"
#include "editor/model/chart_navigation.h"
#include "editor/model/chart_view.h"
#include "editor/model/editor_pictures.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/qt/qt_text.h"
#include "editor/qt/tests/qt_fixture.h"
#include "media/font_source.h"
#include "scenario/project_file.h"

namespace yumetsu {
namespace {

class MainWindowTest : public QtDialogTest {};

// Members are initialised in declaration order, and each is constructed from those declared above
// it, so reordering them would hand a constructor a member that is not yet built.
struct Editor {
  TempDir dir;
  ScriptedUi ui;
  SilentProgress progress;
  FakeClock clock;
  EditorPictures pictures{FCString()};
  ChartView view{clock, pictures, nullptr, systemFontSource()};
  // The settings path lies inside the temporary folder, so nothing the shell saves outlives the
  // test.
  EditorShell shell{
      EditorShell::Environment{ui, progress, clock, FCString(), *fromNativePath(dir.file("s.rnf"))},
      view.state()};
  ChartNavigation navigation{view.state(), view.overlays(), shell.context()};
  MainWindow window{shell, view, navigation};
  FCString projectPath;

  // Writes a project that has only a root chart into dir/game, so the tests have a real game.rpj
  // file to open.
  Editor() {
    std::filesystem::create_directories(dir.path() / "game");
    LoomerProject settings;
    settings.setLocation(*fromNativeFolder((dir.path() / "game").string() + "/"), FCString("game"));
    UxNodeManager nodes;
    nodes.createRootChart();
    projectPath = *fromNativePath((dir.path() / "game" / "game.rpj").string());
    writeProjectFile(projectPath, settings, nodes, ui);
  }
};

TEST_F(MainWindowTest, MenusFollowTheTableAndCommandsReachTheShell) {
  Editor e;
  ASSERT_NE(e.window.action(MenuCommand::OpenProject), nullptr);
  EXPECT_EQ(e.window.action(MenuCommand::OpenProject)->text(),
            toQt(sj("プロジェクトを開く...(&O)")));
  // Four top-level menus, built from the menu table.
  EXPECT_EQ(e.window.menuBar()->actions().size(), 4);
  // With no project open, the shell reports Undo and Release as disabled, and the actions take
  // those states.
  EXPECT_FALSE(e.window.action(MenuCommand::Undo)->isEnabled());
  EXPECT_FALSE(e.window.action(MenuCommand::Release)->isEnabled());
  // With no project open, the title is the program name alone; the test below checks that it ends
  // with the project file's name once a project is open.
  EXPECT_EQ(e.window.windowTitle(), toQt(sj("ゆめつぐ")));

  // The queued path serves as the file dialog's answer, so triggering Open needs no visible
  // dialog.
  e.ui.files.push_back(e.projectPath);
  e.window.action(MenuCommand::OpenProject)->trigger();
  EXPECT_TRUE(e.shell.projectOpen());
  EXPECT_TRUE(e.window.windowTitle().endsWith("game.rpj"));
  // Opening also points the view at the project's root chart.
  EXPECT_EQ(e.view.state().chart(), e.shell.session().nodes().root());
}

TEST_F(MainWindowTest, ClosingAsksAndCancelKeepsTheWindow) {
  Editor e;
  ASSERT_TRUE(e.shell.openPath(e.projectPath));
  e.window.show();
  // Cancel is scripted as the answer to the close question: close() returns false and the window
  // stays visible.
  e.ui.script({kAnswerCancel});
  EXPECT_FALSE(e.window.close());
  EXPECT_TRUE(e.window.isVisible());
  // No is accepted as a way out, and this time close() succeeds.
  e.ui.script({kAnswerNo});
  EXPECT_TRUE(e.window.close());
  // Every scripted answer was consumed, so both close attempts put their question to the UI.
  EXPECT_TRUE(e.ui.scriptUsedUp());
}

}  // namespace
}  // namespace yumetsu
