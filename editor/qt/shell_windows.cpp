/*
 * Installs three hooks on the shell. Each hook builds its window on the stack when called, so
 * every showing is a fresh modal window over parent.
 */
#include "editor/qt/shell_windows.h"

#include "editor/model/editor_shell.h"
#include "editor/qt/about_box_window.h"
#include "editor/qt/history_list_window.h"
#include "editor/qt/project_settings_window.h"

namespace yumetsu {

void bindShellWindows(EditorShell& shell, QWidget* parent, UiServices& ui) {
  shell.showProjectSettings = [&shell, parent, &ui] {
    auto window = [parent](ProjectSettingsForm& form) {
      ProjectSettingsWindow shown(form, parent);
      return shown.run();
    };
    (void)runProjectSettingsDialog(shell.session(), ui, window, settingEditWindow(parent, ui));
  };
  shell.showHistoryList = [&shell, parent] {
    auto window = [parent](HistoryListForm& form) {
      HistoryListWindow shown(form, parent);
      return shown.run();
    };
    // projectShown is called only when runHistoryDialog returns true and the hook is set.
    if (runHistoryDialog(shell.history(), window) && shell.projectShown) shell.projectShown();
  };
  shell.showAbout = [parent, &ui] {
    AboutBoxWindow shown(AboutBoxForm(), ui, parent);
    shown.exec();
  };
}

}  // namespace yumetsu
