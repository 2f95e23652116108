/*
 * Connects the editor's menu commands to the project session, edit history and chart view. The
 * constructor loads the settings, then creates the session, history and edit context in that
 * order, each taking the ones before it. It also wires the session's save-path picker and the
 * context's scene-export hooks. run() filters by enabled(), makes sure a project exists for
 * commands marked as needing one, and dispatches through runCommand, showing any thrown
 * Diagnostic. Successful opens pass through afterOpen, and closeRequested hands saving and
 * settings to runCloseSequence.
 */
#include "editor/model/editor_shell.h"

#include "core/diagnostic.h"
#include "editor/model/close_sequence.h"
#include "editor/model/latest_project.h"
#include "editor/model/ui_services.h"
#include "production/new_project_command.h"
#include "production/require_project.h"
#include "scenario/chart_marks.h"
#include "scenario/chart_view_port.h"
#include "scenario/loomer_project.h"
#include "scenario/message_group_text.h"
#include "scenario/scenario_export.h"
#include "scenario_texts.h"
#include "shell_texts.h"

namespace yumetsu {

namespace {

// The commands this version of the editor runs; the others are shown disabled.
bool built(MenuCommand command) {
  // Commands not listed make enabled() return false, apart from the recent-project entries, which
  // are handled before this is consulted.
  switch (command) {
    case MenuCommand::NewProject:
    case MenuCommand::OpenLatest:
    case MenuCommand::OpenProject:
    case MenuCommand::SaveProject:
    case MenuCommand::SaveProjectAs:
    case MenuCommand::About:
    case MenuCommand::Exit:
    case MenuCommand::Undo:
    case MenuCommand::Redo:
    case MenuCommand::History:
    case MenuCommand::PlacementGrid:
    case MenuCommand::ProjectSettings:
    case MenuCommand::ClearErrors: return true;
    default: return false;
  }
}

// Null when the command has no menu item; run() then treats it as not needing a project.
const MenuItem* itemOf(MenuCommand command) {
  for (const MenuItem& item : mainMenuItems())
    if (item.command == command) return &item;
  return nullptr;
}

// Zero for RecentFirst, 2 for two commands after it; a value outside 0 to kMaxEntries-1 means the
// command is not a recent-project entry.
int32_t recentIndex(MenuCommand command) {
  return static_cast<int32_t>(command) - static_cast<int32_t>(MenuCommand::RecentFirst);
}

}  // namespace

EditorShell::EditorShell(const Environment& environment, ChartViewPort& view)
    : ui_(environment.ui),
      progress_(environment.progress),
      dataFolder_(environment.dataFolder),
      settingsPath_(environment.settingsPath),
      view_(view),
      session_(std::make_unique<ProjectSession>(environment.ui)) {
  // Without a settings path nothing is read, and the default-constructed settings stand.
  if (settingsPath_) settings_ = loadEditorSettings(*settingsPath_, ui_);
  session_->recent().assign(settings_.recent.entries());
  session_->setEditorDataFolder(dataFolder_);
  // The picker starts on the current project file: the folder with the file name appended.
  session_->chooseSavePath = [this](const FCString& folder, const FCString& name) {
    FilePickRequest request;
    request.title = FCString(scenario_texts::kSaveDialogTitle);
    request.startFolder = folder;
    request.startFolder.append(name);
    request.filter = FCString(scenario_texts::kProjectFilter);
    request.forSaving = true;
    return ui_.pickFile(request);
  };
  // Built after the session and before the context, because the context takes history_.get().
  history_ = std::make_unique<EditHistory>(*session_, ui_, environment.clock);
  context_ = std::make_unique<ChartEditContext>(*session_, ui_, view_, history_.get());
  // Scenes are written when their command chart is left or their validity changes, with the
  // project as it is at that moment (its folder and characters change with every open).
  context_->hooks.writeSceneOnLeave = [this](UxChartNode& scene) {
    return withExport([&](ScenarioExport& exporter) { return exporter.leaveHook()(scene); });
  };
  context_->hooks.rewriteScene = [this](UxChartNode& scene) {
    withExport([&](ScenarioExport& exporter) {
      exporter.rewriteScene(scene);
      return nullptr;
    });
  };
  // The editor starts on an empty project with its root chart shown, so the view always has a
  // chart.
  session_->startEmpty();
  view_.showChart(session_->nodes().root());
}

EditorShell::~EditorShell() = default;

// A new exporter is built for every call from the session's current characters, auto-description
// threshold and novel-style bit; it exists only while work runs.
UxChartNode* EditorShell::withExport(
    const std::function<UxChartNode*(ScenarioExport& exporter)>& work) {
  const LoomerProject& settings = session_->settings();
  const MessageGroupContext messages{session_->registries().characters,
                                     settings.autoDescriptionThreshold,
                                     (settings.optionBits & kOptionNovelStyle) != 0};
  ScenarioExport exporter(session_->nodes(), settings.folder, messages, ui_);
  exporter.setView(&view_);
  return work(exporter);
}

// A project counts as open when its settings carry a name.
bool EditorShell::projectOpen() const { return !session_->settings().name.empty(); }

FCString EditorShell::windowTitle() const {
  const FCString title = session_->title();
  return title.empty() ? FCString(shell_texts::kProductName) : title;
}

// On success the history is reset, so undo cannot reach into the previous project; captions are
// invalidated and the new root chart is shown.
bool EditorShell::afterOpen(bool opened) {
  if (!opened) return false;
  history_->reset();
  context_->captions().invalidate();
  view_.showChart(session_->nodes().root());
  if (projectShown) projectShown();
  return true;
}

bool EditorShell::openWithFileDialog() {
  FilePickRequest request;
  request.title = FCString(scenario_texts::kOpenDialogTitle);
  request.startFolder = session_->settings().folder;
  request.filter = FCString(scenario_texts::kProjectFilter);
  const std::optional<FCString> path = ui_.pickFile(request);
  return path && openPath(*path);
}

bool EditorShell::openPath(const FCString& path) { return afterOpen(session_->open(path)); }

bool EditorShell::openLatest() {
  LatestProjectActions actions;
  actions.openWithFileDialog = [this] { return openWithFileDialog(); };
  actions.openPath = [this](const FCString& path) { return openPath(path); };
  return openLatestProject(session_->recent(), actions, ui_);
}

bool EditorShell::save() {
  // The Save command does not insist on asking: a project whose file exists is saved there.
  const bool saved = session_->save(std::nullopt, false);
  if (saved && projectShown) projectShown();
  return saved;
}

bool EditorShell::saveAs() {
  // Without a picker there is nowhere to ask for a path, so Save As does nothing.
  if (!session_->chooseSavePath) return false;
  const std::optional<FCString> path =
      session_->chooseSavePath(session_->settings().folder, session_->settings().fileName);
  if (!path) return false;
  const bool saved = session_->save(*path, true);
  if (saved && projectShown) projectShown();
  return saved;
}

void EditorShell::newProject() {
  NewProjectHooks hooks;
  hooks.runWizard = [this] {
    // A missing runWizard counts as cancelled. The first-step guide runs only for a project
    // created without a template.
    const WizardResult result = runWizard ? runWizard() : WizardResult::Cancelled;
    if (result == WizardResult::CreatedWithoutTemplate ||
        result == WizardResult::CreatedFromTemplate) {
      (void)afterOpen(true);
      if (result == WizardResult::CreatedWithoutTemplate && runFirstStepGuide)
        runFirstStepGuide();
    }
  };
  hooks.saveCurrent = [this] { return save(); };
  hooks.runShortDialog = [this] {
    if (runShortCreation) runShortCreation(false);
    // The short dialog's outcome is judged by whether a project is open afterwards.
    if (projectOpen()) (void)afterOpen(true);
  };
  (void)runNewProjectCommand(*session_, ui_, hooks);
}

bool EditorShell::undo() {
  const bool done = history_->undo();
  if (done && projectShown) projectShown();
  return done;
}

bool EditorShell::redo() {
  const bool done = history_->redo();
  if (done && projectShown) projectShown();
  return done;
}

void EditorShell::saveSettings() {
  // The recent list is copied even without a path. The write's result is dropped, and the main
  // window's placement is passed only when the hook gives one.
  settings_.recent.assign(session_->recent().entries());
  if (!settingsPath_) return;
  const std::optional<FCRect> placement =
      mainWindowPlacement ? mainWindowPlacement() : std::nullopt;
  (void)saveEditorSettings(*settingsPath_, settings_, placement, ui_);
}

bool EditorShell::closeRequested() {
  CloseActions actions;
  actions.saveProject = [this] { return save(); };
  actions.saveSettings = [this] { saveSettings(); };
  // May be unset; runCloseSequence then closes no tool windows.
  actions.closeToolWindows = session_->closeProjectTools;
  return runCloseSequence(projectOpen(), actions, ui_);
}

bool EditorShell::toggleGrid() {
  // Turning the grid off only flips the bit: nodes stay where they are and nothing is redrawn.
  session_->settings().optionBits ^= kOptionPlacementGrid;
  if (session_->gridOn()) {
    // Turning the grid on brings the shown chart's nodes onto it.
    if (UxChartNode* chart = view_.shownChart())
      for (UxChartNode* node : chart->subList)
        if (node->isBox()) view_.placeNode(*node, node->rect.left, node->rect.top);
    view_.redraw();
  }
  return true;
}

bool EditorShell::enabled(MenuCommand command) {
  const int32_t recent = recentIndex(command);
  // Recent entries are enabled by count: with three entries, indexes 0 to 2 are enabled and the
  // rest are not.
  if (recent >= 0 && recent < static_cast<int32_t>(RecentProjects::kMaxEntries))
    return static_cast<size_t>(recent) < session_->recent().entries().size();
  if (!built(command)) return false;
  // A command whose window the program did not give is not offered either.
  switch (command) {
    case MenuCommand::Undo: return !history_->items().empty();
    case MenuCommand::History: return showHistoryList && !history_->items().empty();
    case MenuCommand::Redo: return history_->redoPending();
    // New Project is offered when either way of creating a project was given.
    case MenuCommand::NewProject: return runWizard || runShortCreation;
    case MenuCommand::About: return static_cast<bool>(showAbout);
    case MenuCommand::ProjectSettings: return static_cast<bool>(showProjectSettings);
    default: return true;
  }
}

bool EditorShell::checked(MenuCommand command) const {
  return command == MenuCommand::PlacementGrid && session_->gridOn();
}

std::vector<FCString> EditorShell::recentNewestFirst() const {
  const std::vector<FCString>& entries = session_->recent().entries();
  return std::vector<FCString>(entries.rbegin(), entries.rend());
}

void EditorShell::run(MenuCommand command) {
  // Disabled commands do nothing, so runCommand may assume the hooks that enabled() required are
  // set.
  if (!enabled(command)) return;
  try {
    const MenuItem* item = itemOf(command);
    if (item && item->needsProject &&
        !requireProject(*session_, ui_, [this] {
          if (runShortCreation) runShortCreation(true);
          if (projectOpen()) (void)afterOpen(true);
        }))
      return;
    (void)runCommand(command);
  } catch (const Diagnostic& failure) {
    failure.show(ui_);
  }
}

bool EditorShell::runCommand(MenuCommand command) {
  const int32_t recent = recentIndex(command);
  if (recent >= 0 && recent < static_cast<int32_t>(RecentProjects::kMaxEntries)) {
    // Entries are stored oldest first; reversing them makes index 0 the newest, matching the menu.
    const std::vector<FCString> paths = recentNewestFirst();
    return static_cast<size_t>(recent) < paths.size() && openPath(paths[recent]);
  }
  // An unset hook still counts as success.
  auto call = [](const std::function<void()>& hook) {
    if (hook) hook();
    return true;
  };
  switch (command) {
    case MenuCommand::NewProject: newProject(); return true;
    case MenuCommand::OpenLatest: return openLatest();
    case MenuCommand::OpenProject: return openWithFileDialog();
    case MenuCommand::SaveProject: return save();
    case MenuCommand::SaveProjectAs: return saveAs();
    case MenuCommand::About: return call(showAbout);
    case MenuCommand::Exit: return call(requestClose);
    case MenuCommand::Undo: return undo();
    case MenuCommand::Redo: return redo();
    case MenuCommand::History: return call(showHistoryList);
    case MenuCommand::PlacementGrid: return toggleGrid();
    case MenuCommand::ProjectSettings:
      // Edits confirmed in the dialog stay even when it is cancelled: the view takes them.
      call(showProjectSettings);
      // Runs whether or not the dialog was cancelled, so settings confirmed inside it reach the
      // view.
      session_->applyViewSettings();
      return call(projectShown);
    case MenuCommand::ClearErrors:
      // Only the shown chart's marks are cleared; without a shown chart the command still
      // succeeds.
      if (UxChartNode* chart = view_.shownChart())
        (void)clearMarks(*chart, kClearEverything, &view_);
      return true;
    default: return false;
  }
}

}  // namespace yumetsu
