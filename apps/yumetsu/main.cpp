// yumetsu: the editor. Wiring only: the start-up check of the data folder, the editor shell,
// the chart view and its window, then the project named on the command line or the start
// dialog, and Qt's event loop.
//
//   yumetsu [--quit-after-paint] [PROJECT.rpj]
//
// --quit-after-paint (for measuring the start): no start dialog; the program ends with status
// 0 right after the chart view's first paint that shows the named project (without one, its
// first paint), and with status 1 when the project does not open (after the usual message).

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "core/app_folders.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "editor/model/chart_navigation.h"
#include "editor/model/chart_view.h"
#include "editor/model/data_folder_check.h"
#include "editor/model/editor_pictures.h"
#include "editor/model/editor_settings.h"
#include "editor/model/editor_shell.h"
#include "editor/model/open_link.h"
#include "editor/model/project_node_pictures.h"
#include "editor/model/start_dialog.h"
#include "editor/qt/chart_view_widget.h"
#include "editor/qt/creation_windows.h"
#include "editor/qt/main_window.h"
#include "editor/qt/qt_progress.h"
#include "editor/qt/qt_text.h"
#include "editor/qt/qt_ui_services.h"
#include "editor/qt/shell_windows.h"
#include "editor/qt/start_dialog_window.h"
#include "media/font_source.h"
#include "platform/spawn_launcher.h"
#include "platform/system_clock.h"
#include "production/editor_data.h"
#include "scenario/project_reader.h"

using namespace yumetsu;

namespace {

// What stays allocated until the process ends: never freed, and never lost either (the
// pointer to it is kept), so a leak checker sees it as held.
std::vector<std::unique_ptr<ProjectContent>>& keptUntilExit() {
  static auto* kept = new std::vector<std::unique_ptr<ProjectContent>>;
  return *kept;
}

// Ends the event loop with status 0 after the next paint of the widget it watches.
class QuitAfterPaint : public QObject {
public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName("yumetsu");
  application.setDesktopFileName("yumetsu");

  SpawnLauncher launcher;
  QtUiServices ui(launcher, helpFolder().value_or(FCString()));
  // Questions the core asks without a prompter of its own reach the dialogs too.
  ScopedDefaultPrompter defaultPrompter(ui);
  if (!prepareDataFolder(app_folders::configFolder(), kEditorSettingsFileName, ui)) return 0;

  QtProgress progress;
  Clock& clock = systemClock();
  EditorPictures pictures = EditorPictures::installed();
  const std::optional<FCString> dataFolder = editorDataFolder();

  ChartView view(clock, pictures, nullptr, systemFontSource());
  EditorShell shell(EditorShell::Environment{ui, progress, clock, dataFolder.value_or(FCString()),
                                             editorSettingsPath()},
                    view.state());
  SessionNodePictures nodePictures(shell.session());
  view.setNodePictures(&nodePictures);
  ChartNavigation navigation(view.state(), view.overlays(), shell.context());

  MainWindow window(shell, view, navigation);
  bindCreationWindows(shell, &window, ui, progress);
  bindShellWindows(shell, &window, ui);
  ui.setParentWidget(&window);
  progress.setParentWidget(&window);
  window.applyPlacement(shell.settings().mainWindow);
  window.show();

  // A project named on the command line opens at once; otherwise the start dialog runs until
  // the writer has a project or leaves.
  std::optional<FCString> named;
  QStringList arguments = application.arguments();
  const bool quitAfterPaint = arguments.size() > 1 && arguments.at(1) == "--quit-after-paint";
  if (quitAfterPaint) arguments.removeAt(1);
  if (arguments.size() > 1) named = pathFromQt(arguments.at(1));
  QuitAfterPaint quitter;
  QTimer::singleShot(0, &window, [&] {
    if (quitAfterPaint) {
      if (named && !shell.openPath(*named)) return QCoreApplication::exit(1);
      window.chartWidget()->installEventFilter(&quitter);
      // A paint is due even when the window's first one came before this.
      return window.chartWidget()->update();
    }
    if (named && shell.openPath(*named)) return;
    StartActions actions;
    actions.newProject = [&] {
      shell.newProject();
      return shell.projectOpen() ? WizardResult::CreatedFromTemplate : WizardResult::Cancelled;
    };
    actions.firstStepGuide = [] {};
    actions.open.openWithFileDialog = [&] { return shell.openWithFileDialog(); };
    actions.open.openPath = [&](const FCString& path) { return shell.openPath(path); };
    actions.requestClose = [&] { QTimer::singleShot(0, &window, [&] { window.close(); }); };
    StartDialogWindow start(&window);
    runStartDialog([&] { return start.choose(); }, actions, shell.session().recent(), ui);
    window.showProject();
  });
  const int status = application.exec();
  // The project's tree stays allocated until the process ends: freeing a large one node by
  // node would make the exit wait for nothing. Its lock file goes now.
  view.setChart(nullptr);
  keptUntilExit().push_back(std::make_unique<ProjectContent>(shell.session().releaseForExit()));
  return status;
}
