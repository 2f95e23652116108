// The shell's windows on the offscreen platform, each through its wiring: the project
// settings dialog edits a number and OK marks the project modified, the history list
// restores the chosen snapshot, the about box shows the version line and its link opens the
// address, and the node list window narrows its rows by the filter and shows a chosen node.

#include "editor/qt/shell_windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include "core/native_path.h"
#include "core/progress.h"
#include "core/testing/fake_clock.h"
#include "core/testing/temp_dir.h"
#include "editor/model/chart_navigation.h"
#include "editor/model/editor_shell.h"
#include "editor/qt/about_box_window.h"
#include "editor/qt/history_list_window.h"
#include "editor/qt/node_list_window.h"
#include "editor/qt/project_settings_window.h"
#include "editor/qt/qt_text.h"
#include "editor/qt/qt_ui_services.h"
#include "editor/qt/tests/qt_fixture.h"
#include "scenario/chart_view_port.h"
#include "scenario/loomer_project.h"

namespace yumetsu {

namespace {

// An editor shell without settings file on an unnamed project, its dialogs bound to windows.
class ShellWindowsTest : public QtDialogTest {
protected:
  RecordingLauncher launcher_;
  QtUiServices ui_{launcher_, sj("\\help\\")};
  SilentProgress progress_;
  FakeClock clock_;
  ChartViewPort view_;
  EditorShell shell_{EditorShell::Environment{ui_, progress_, clock_, FCString(), std::nullopt},
                     view_};

  // Binding in SetUp, after every member has been constructed, attaches the Qt windows to the
  // shell's dialog hooks.
  void SetUp() override { bindShellWindows(shell_, nullptr, ui_); }

  // The index of the settings item whose label starts with utf8.
  size_t settingsItem(const ProjectSettingsWindow& window, const char* utf8) {
    for (size_t i = 0;; ++i) {
      QTreeWidgetItem* item = window.treeItem(i);
      if (item == nullptr) break;
      if (item->text(0).startsWith(QString::fromUtf8(utf8))) return i;
    }
    ADD_FAILURE() << "no item " << utf8;
    return 0;
  }
};

TEST_F(ShellWindowsTest, TheSettingsDialogEditsANumberAndOkMarksTheProjectModified) {
  LoomerProject& settings = shell_.session().settings();
  // Starts from a known value, so the check below proves that the edit replaced it.
  settings.registers = 100;
  QString help, label;
  whenShown<ProjectSettingsWindow>([&](ProjectSettingsWindow& window) {
    QTreeWidgetItem* item = window.treeItem(settingsItem(window, "レジスタ数 = "));
    window.tree()->setCurrentItem(item);
    help = window.findChild<QLabel*>(QStringLiteral("help"))->text();
    // Queued while the settings window's loop is running, this action fires inside the edit
    // dialog's own modal loop, which the Return key opens.
    whenShown<SettingEditWindow>([](SettingEditWindow& edit) {
      auto* box = edit.findChild<QLineEdit*>(QStringLiteral("text"));
      // Hexadecimal input: 0x20 is stored as 32.
      box->setText(QStringLiteral("0x20"));
      press(edit, "OK");
    });
    // Enter activates the current item: the edit dialog opens and its OK relabels the item.
    QTest::keyClick(window.tree(), Qt::Key_Return);
    label = item->text(0);
    press(window, "OK");
  });
  shell_.showProjectSettings();
  EXPECT_EQ(help, QString::fromUtf8("利用できる通常レジスタの個数を設定します。"));
  EXPECT_EQ(settings.registers, 32);
  // After the edit, the item carries a different label from the one it was found by, and its value
  // is written in decimal.
  EXPECT_EQ(label, QString::fromUtf8("通常レジスタ = 32"));
  // Accepting the settings dialog with OK marks the session as modified.
  EXPECT_TRUE(shell_.session().modified());
}

TEST_F(ShellWindowsTest, TheHistoryListRestoresTheChosenSnapshot) {
  TempDir dir;
  ProjectSession& session = shell_.session();
  session.settings().setLocation(*fromNativeFolder(dir.path().string() + "/"), FCString("game"));
  // Clears the history, so the list holds only the two snapshots taken below.
  shell_.history().reset();
  auto sceneCount = [&] { return session.nodes().root()->subList.count(); };
  auto addScene = [&] { session.nodes().root()->createChild(200, 16, NODE_SCENE); };
  addScene();
  shell_.history().takeSnapshot(FCString("first"));
  const int first = sceneCount();
  addScene();
  shell_.history().takeSnapshot(FCString("second"));
  // A third scene is added after the last snapshot, so the restore must remove scenes, not merely
  // keep the count.
  addScene();
  int shown = 0;
  shell_.projectShown = [&] { ++shown; };

  int rows = 0;
  whenShown<HistoryListWindow>([&](HistoryListWindow& window) {
    rows = window.list()->topLevelItemCount();
    // Row 0 is the snapshot named first, as the count check after the restore shows.
    window.list()->setCurrentItem(window.list()->topLevelItem(0));
    press(window, "OK");
  });
  shell_.showHistoryList();
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(sceneCount(), first);
  // Restoring calls projectShown exactly once.
  EXPECT_EQ(shown, 1);
}

TEST_F(ShellWindowsTest, TheAboutBoxShowsTheVersionLineAndItsLinkOpensTheAddress) {
  // A default form, used to compare the window's title and link state against.
  const AboutBoxForm form;
  QString title, version;
  bool linkEnabled = true;
  whenShown<AboutBoxWindow>([&](AboutBoxWindow& window) {
    title = window.windowTitle();
    version = window.findChild<QLabel*>(QStringLiteral("versionLine"))->text();
    linkEnabled = window.findChild<QPushButton*>(QStringLiteral("link"))->isEnabled();
    press(window, "OK");
  });
  shell_.showAbout();
  EXPECT_EQ(title, toQt(form.title));
  EXPECT_EQ(version, toQt(aboutVersionLine(programFileVersion())));
  // The version line begins with the program name followed by "ver. ".
  EXPECT_TRUE(version.startsWith(QString::fromUtf8("ゆめつぐ ver. ")));
  EXPECT_EQ(linkEnabled, form.linkEnabled());

  // With an address the button opens it.
  AboutBoxForm linked;
  linked.address = FCString("https://example.org/");
  linked.linkLabel = FCString("GO -> https://example.org/");
  AboutBoxWindow window(linked, ui_);
  auto* link = window.findChild<QPushButton*>(QStringLiteral("link"));
  ASSERT_TRUE(link->isEnabled());
  link->click();
  EXPECT_EQ(launcher_.addresses, std::vector<std::string>{"https://example.org/"});
}

TEST_F(ShellWindowsTest, TheNodeListNarrowsByTheFilterAndShowsTheChosenNode) {
  ChartViewState state;
  ChartOverlays overlays(clock_);
  ChartEditContext context(shell_.session(), ui_, state);
  ChartNavigation navigation(state, overlays, context);
  UxChartNode* root = shell_.session().nodes().root();
  UxChartNode* scene = root->createChild(200, 16, NODE_SCENE);
  scene->caption = FCString("Scene");
  UxChartNode* other = root->createChild(400, 16, NODE_SCENE);
  other->caption = FCString("mysc");
  // The scene receives a start child before its command, matching how a command chart begins.
  scene->createStartChild();
  UxChartNode* command = scene->createCommandChild(200, 200, 13, FCString());
  command->caption = FCString("scroll");
  state.resize(800, 600);
  state.setChart(root);

  NodeListWindow window(navigation);
  QSignalSpy shown(&window, &NodeListWindow::nodeShown);
  window.open();
  // other is passed as the current node, so its row (row 1) gets the pale yellow background, while
  // the other rows have none.
  window.showNodes(FCString(), {scene, other, command}, other);
  QTreeWidget* list = window.list();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  // Column 0 of the command's row shows its parent scene's caption; the command's own caption
  // appears in column 1.
  EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("Scene"));  // the parent's caption
  EXPECT_EQ(list->topLevelItem(1)->background(1).color(), QColor(0xF0, 0xF0, 0xA0));
  EXPECT_EQ(list->topLevelItem(0)->background(1).style(), Qt::NoBrush);

  // Typing into the filter leaves two of the three rows, with the command row second. The
  // filtering alone shows no node.
  QTest::keyClicks(window.filterBox(), QStringLiteral("SC"));
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("scroll"));
  EXPECT_EQ(shown.count(), 0);

  const QRect row = list->visualItemRect(list->topLevelItem(1));
  // Clicking a row shows its node: the view enters the scene's command chart and makes the command
  // current.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(state.chart(), scene);
  EXPECT_EQ(state.currentNode(), command);
}

}  // namespace
}  // namespace yumetsu
