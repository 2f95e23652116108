// The creation windows on the offscreen platform: the wizard walks its pages and creates the
// project, a refused page keeps its complaint in the help line, the short dialog creates a
// project (also through the shell's bound hook), and every way out of either creates nothing.

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <filesystem>

#include "core/native_path.h"
#include "core/progress.h"
#include "core/testing/fake_clock.h"
#include "core/testing/scoped_env.h"
#include "core/testing/temp_dir.h"
#include "editor/model/editor_shell.h"
#include "editor/qt/creation_windows.h"
#include "editor/qt/creation_wizard_window.h"
#include "editor/qt/qt_ui_services.h"
#include "editor/qt/short_creation_window.h"
#include "editor/qt/tests/qt_fixture.h"
#include "production/project_creation.h"
#include "scenario/chart_view_port.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

namespace fs = std::filesystem;

// An installation "data" folder with the init files new games receive (the player and its
// libraries left out, as an installation may lack them), and a folder to create projects in.
class CreationWindowsTest : public QtDialogTest {
protected:
  CreationWindowsTest() {
    for (const char* file : {"res/init/rld/layouter.rld", "res/init/rld/終了.rld",
                             "res/init/yumerun.configuration", "res/init/doc/OGGVORBIS COPYING",
                             "res/init/doc/readme.txt", "res/init/res/g/sy/frame.ymg",
                             "res/init/default/def.mask.txt", "res/init/default/common.files.txt"})
      installation_.write(file, "x");
  }

  FCString dataFolder() const { return *fromNativeFolder(installation_.path().string() + "/"); }
  CreationServices services() {
    return CreationServices{ui_, progress_, dataFolder(), MissingFolder::Create, {}};
  }
  QString workFolder() const { return QString::fromStdString(work_.path().string()); }
  bool workEmpty() const { return fs::is_empty(work_.path()); }

  template <class Widget>
  static Widget* child(QWidget& window, const char* name) {
    auto* found = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void click(QWidget& window, const char* name) {
    child<QPushButton>(window, name)->click();
  }
  static QString text(QWidget& window, const char* label) {
    return child<QLabel>(window, label)->text();
  }

  TempDir installation_;
  TempDir work_;
  RecordingLauncher launcher_;
  QtUiServices ui_{launcher_, FCString()};
  SilentProgress progress_;
  ProjectSession session_{ui_};
};

TEST_F(CreationWindowsTest, TheWizardWalksItsPagesAndCreatesTheProject) {
  QStringList titles;
  QString summary;
  whenShown<CreationWizardWindow>([&](CreationWizardWindow& wizard) {
    titles << text(wizard, "pageTitle");
    child<QLineEdit>(wizard, "name")->setText(QStringLiteral("walk"));
    click(wizard, "next");
    titles << text(wizard, "pageTitle");
    child<QLineEdit>(wizard, "folder")->setText(workFolder());
    child<QCheckBox>(wizard, "namedFolder")->setChecked(true);
    click(wizard, "next");
    titles << text(wizard, "pageTitle");
    summary = child<QTextBrowser>(wizard, "summary")->toPlainText();
    click(wizard, "next");
  });
  CreationServices creation = services();
  EXPECT_EQ(runCreationWizard(session_, creation, ui_, {}), WizardResult::CreatedWithoutTemplate);
  EXPECT_EQ(titles, (QStringList{QString::fromUtf8("プロジェクト名の入力"),
                                 QString::fromUtf8("プロジェクトフォルダの指定"),
                                 QString::fromUtf8("プロジェクト作成の確認")}));
  EXPECT_TRUE(summary.startsWith(QString::fromUtf8("プロジェクト作成の準備が整いました。")));
  EXPECT_TRUE(summary.contains(QStringLiteral("walk"))) << summary.toStdString();
  EXPECT_TRUE(fs::is_regular_file(work_.path() / "walk" / "walk.rpj"));
  EXPECT_EQ(session_.settings().name, FCString("walk"));
}

TEST_F(CreationWindowsTest, ARefusedPageKeepsItsComplaintAndEveryWayOutCreatesNothing) {
  // Each refusal stays on its page with the complaint in the help line; then the wizard is
  // left by the way the case names.
  struct Case {
    const char* leave;  // "cancel", "close" or "back" (back from the name page cancels)
  };
  for (const Case& c : {Case{"cancel"}, Case{"close"}, Case{"back"}}) {
    SCOPED_TRACE(c.leave);
    QStringList seen;
    whenShown<CreationWizardWindow>([&](CreationWizardWindow& wizard) {
      child<QLineEdit>(wizard, "name")->clear();
      click(wizard, "next");
      seen << text(wizard, "pageTitle") << text(wizard, "helpLine");
      child<QLineEdit>(wizard, "name")->setText(QStringLiteral("kept"));
      click(wizard, "next");
      child<QLineEdit>(wizard, "folder")->clear();
      click(wizard, "next");
      seen << text(wizard, "pageTitle") << text(wizard, "helpLine");
      if (c.leave == std::string_view("cancel")) {
        click(wizard, "cancel");
      } else if (c.leave == std::string_view("close")) {
        wizard.close();
      } else {
        click(wizard, "back");
        seen << text(wizard, "pageTitle") << child<QLineEdit>(wizard, "name")->text();
        click(wizard, "back");
      }
    });
    CreationServices creation = services();
    EXPECT_EQ(runCreationWizard(session_, creation, ui_, {}), WizardResult::Cancelled);
    QStringList expected{QString::fromUtf8("プロジェクト名の入力"),
                         QString::fromUtf8("プロジェクト名を入力して下さい。"),
                         QString::fromUtf8("プロジェクトフォルダの指定"),
                         QString::fromUtf8("プロジェクトフォルダを入力して下さい。")};
    if (c.leave == std::string_view("back"))
      expected << QString::fromUtf8("プロジェクト名の入力") << QStringLiteral("kept");
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(workEmpty());
    EXPECT_TRUE(session_.settings().name.empty());
  }
}

TEST_F(CreationWindowsTest, TheShortDialogCreatesAProjectOrNothingWhenCancelled) {
  // Cancel: nothing is made.
  whenShown<ShortCreationWindow>([&](ShortCreationWindow& shown) { click(shown, "cancel"); });
  CreationServices creation = services();
  EXPECT_FALSE(runShortCreation(session_, creation, ui_, shortCreationWindow(ui_, nullptr), false));
  EXPECT_TRUE(workEmpty());

  // OK with a folder, a name and the named-folder box: the project is made there. The help
  // line explains the box that takes the focus.
  QString folderHelp;
  whenShown<ShortCreationWindow>([&](ShortCreationWindow& shown) {
    QLineEdit* folder = child<QLineEdit>(shown, "folder");
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(folder, &focusIn);
    folderHelp = text(shown, "helpLine");
    folder->setText(workFolder());
    child<QLineEdit>(shown, "name")->setText(QStringLiteral("brief"));
    child<QCheckBox>(shown, "namedFolder")->setChecked(true);
    click(shown, "ok");
  });
  EXPECT_TRUE(runShortCreation(session_, creation, ui_, shortCreationWindow(ui_, nullptr), false));
  EXPECT_TRUE(
      folderHelp.startsWith(QString::fromUtf8("プロジェクトを作成するフォルダをフルパスで")))
      << folderHelp.toStdString();
  EXPECT_TRUE(fs::is_regular_file(work_.path() / "brief" / "brief.rpj"));
  EXPECT_EQ(session_.settings().name, FCString("brief"));
}

TEST_F(CreationWindowsTest, TheBoundShellHookCreatesWithTheInstallationsData) {
  const std::string data = installation_.path().string();
  ScopedEnv installed{{"YUMETSU_DATA_DIR", data.c_str()}};
  FakeClock clock;
  ChartViewPort view;
  EditorShell shell(EditorShell::Environment{ui_, progress_, clock, dataFolder(), std::nullopt},
                    view);
  bindCreationWindows(shell, nullptr, ui_, progress_);
  ASSERT_TRUE(shell.runWizard && shell.runShortCreation && shell.runFirstStepGuide);

  // An existing folder: a missing one would be asked about first.
  fs::create_directories(work_.path() / "hooked");
  whenShown<ShortCreationWindow>([&](ShortCreationWindow& shown) {
    child<QLineEdit>(shown, "folder")->setText(workFolder() + QStringLiteral("/hooked"));
    child<QLineEdit>(shown, "name")->setText(QStringLiteral("hooked"));
    click(shown, "ok");
  });
  shell.runShortCreation(true);
  EXPECT_TRUE(shell.projectOpen());
  EXPECT_TRUE(fs::is_regular_file(work_.path() / "hooked" / "hooked.rpj"));
  // The installation's init files reached the new game.
  EXPECT_TRUE(fs::is_regular_file(work_.path() / "hooked" / "game" / "doc" / "readme.txt"));
}

}  // namespace

}  // namespace yumetsu
