#pragma once
// EditorShell: the editor program without windows. It holds the one open project
// (ProjectSession) with its edit history and the chart editing context bound to the chart
// view, and the editor's settings file, and it runs the main menu's commands (main_menu.h):
// a command that needs a project asks for one first, and the ones not built yet are present
// but disabled. The windows fill the hooks below and call run() for every chosen command.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "editor/model/creation_wizard_form.h"
#include "editor/model/editor_settings.h"
#include "editor/model/main_menu.h"
#include "scenario/chart_edit_context.h"
#include "scenario/edit_history.h"
#include "scenario/project_session.h"

namespace yumetsu {

class ChartViewPort;
class Clock;
class ScenarioExport;
class Progress;
class UiServices;

class EditorShell {
public:
  struct Environment {
    UiServices& ui;
    Progress& progress;
    Clock& clock;
    FCString dataFolder;                   // the installation's "data\", ending in "\"
    std::optional<FCString> settingsPath;  // settings.rnf; none: no settings are kept
  };

  // Reads the editor's settings and starts with no project (the fresh chart shown in view).
  EditorShell(const Environment& environment, ChartViewPort& view);
  ~EditorShell();
  EditorShell(const EditorShell&) = delete;
  EditorShell& operator=(const EditorShell&) = delete;

  ProjectSession& session() { return *session_; }
  EditHistory& history() { return *history_; }
  ChartEditContext& context() { return *context_; }
  EditorSettings& settings() { return settings_; }
  // A project is open (it has a name).
  bool projectOpen() const;
  // The main window's title: "ゆめつぐ" without a project, else the project file's path.
  FCString windowTitle() const;

  // --- hooks the windows fill ------------------------------------------------------------------
  // A project was opened, created or reloaded: show its chart, title and menus anew.
  std::function<void()> projectShown;
  // The new-project wizard; unset: cancelled.
  std::function<WizardResult()> runWizard;
  // The short creation dialog, repeated until a project is made or it is cancelled (once:
  // one showing only, for the require-project question).
  std::function<void(bool once)> runShortCreation;
  // The first-step guide after a project created without a template.
  std::function<void()> runFirstStepGuide;
  // The history list, the about box and the project settings dialog (after which the view
  // settings are applied again and projectShown shows them).
  std::function<void()> showHistoryList;
  std::function<void()> showAbout;
  std::function<void()> showProjectSettings;
  // Asks the main window to close (it then calls closeRequested).
  std::function<void()> requestClose;
  // The main window's normal place and size, for the settings file; nothing when unknown.
  std::function<std::optional<FCRect>()> mainWindowPlacement;

  // --- commands -----------------------------------------------------------------------------
  // The open-file dialog, then open. True when a project was opened.
  bool openWithFileDialog();
  // Opens the project file at path (an ordinary, interactive open). True when opened.
  bool openPath(const FCString& path);
  // Opens the newest recent project after asking (the file dialog when the list is empty).
  bool openLatest();
  // Saves the project where its file lies (the save dialog when that file does not exist).
  bool save();
  // Saves the project to a file chosen in the save dialog.
  bool saveAs();
  // The new-project command (wizard, or the short dialog when the project's option says so).
  void newProject();
  bool undo();
  bool redo();
  // The close sequence: the save question, then the settings file. True when the editor may
  // close.
  bool closeRequested();

  // --- the menu -----------------------------------------------------------------------------
  // Whether command can be chosen now: built, and for undo, redo and the history list only
  // with snapshots to go to. The recent projects are enabled while listed.
  bool enabled(MenuCommand command);
  // Whether the menu item shows a check mark now (the placement grid).
  bool checked(MenuCommand command) const;
  // Runs command (a command that needs a project asks the require-project question first).
  // A failure of the Diagnostic family is shown and the editor goes on.
  void run(MenuCommand command);
  // The recent projects, newest first, as the File menu lists them.
  std::vector<FCString> recentNewestFirst() const;

private:
  // Runs work with an exporter of the project as it is now.
  UxChartNode* withExport(const std::function<UxChartNode*(ScenarioExport& exporter)>& work);
  bool runCommand(MenuCommand command);
  bool afterOpen(bool opened);
  bool toggleGrid();
  void saveSettings();

  UiServices& ui_;
  Progress& progress_;
  FCString dataFolder_;
  std::optional<FCString> settingsPath_;
  ChartViewPort& view_;
  EditorSettings settings_;
  std::unique_ptr<ProjectSession> session_;
  std::unique_ptr<EditHistory> history_;
  std::unique_ptr<ChartEditContext> context_;
};

}  // namespace yumetsu
