/*
 * Fills the shell's three creation hooks with lambdas. The wizard and short-creation hooks each
 * build fresh CreationServices from the data folder on every run, then open their window over
 * parent. The guide hook runs the first-step guide on the shell's context with default hooks.
 */
#include "editor/qt/creation_windows.h"

#include "editor/model/editor_shell.h"
#include "editor/model/short_creation_form.h"
#include "editor/model/ui_services.h"
#include "editor/qt/creation_wizard_window.h"
#include "editor/qt/short_creation_window.h"
#include "production/editor_data.h"
#include "production/first_step_guide.h"
#include "production/project_creation.h"

namespace yumetsu {

namespace {

// The data folder is empty when editorDataFolder() yields nothing. A missing project folder is
// asked about through ui rather than made silently.
CreationServices creationServices(UiServices& ui, Progress& progress) {
  return CreationServices{
      ui, progress, editorDataFolder().value_or(FCString()), MissingFolder::Ask, {}};
}

}  // namespace

void bindCreationWindows(EditorShell& shell, QWidget* parent, UiServices& ui, Progress& progress) {
  // The wizard's save-first step calls shell.save(), so its result decides whether saving
  // succeeded.
  shell.runWizard = [&shell, parent, &ui, &progress] {
    CreationServices services = creationServices(ui, progress);
    return runCreationWizard(
        shell.session(), services, ui, [&shell] { return shell.save(); }, parent);
  };
  // The short creation's result is dropped; once is passed through unchanged.
  shell.runShortCreation = [&shell, parent, &ui, &progress](bool once) {
    CreationServices services = creationServices(ui, progress);
    (void)runShortCreation(shell.session(), services, ui, shortCreationWindow(ui, parent), once);
  };
  shell.runFirstStepGuide = [&shell] { (void)runFirstStepGuide(shell.context(), GuideHooks{}); };
}

}  // namespace yumetsu
