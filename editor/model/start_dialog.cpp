/*
 * Runs the start dialog. startButtons gives the labels in order, and runStartDialog shows the
 * window, runs the chosen action through perform and keeps looping until an action reports
 * success.
 */
#include "editor/model/start_dialog.h"

#include "core/diagnostic.h"
#include "editor/model/ui_services.h"
#include "shell_texts.h"

namespace yumetsu {

namespace {

// Runs the action behind choice: true when the dialog ends.
bool perform(StartChoice choice, const StartActions& actions, const RecentProjects& recent,
             UiServices& ui) {
  switch (choice) {
    case StartChoice::NewProject:
      switch (actions.newProject()) {
        // Only a project made without a template gets the first-step guide; both successful wizard
        // results end the dialog.
        case WizardResult::CreatedWithoutTemplate: actions.firstStepGuide(); return true;
        case WizardResult::CreatedFromTemplate: return true;
        case WizardResult::Cancelled:
        case WizardResult::Failed: return false;
      }
      // Reached only for a WizardResult value outside the listed ones, which keeps the dialog
      // open.
      return false;
    case StartChoice::OpenProject: return actions.open.openWithFileDialog();
    case StartChoice::OpenLatest: return openLatestProject(recent, actions.open, ui);
    case StartChoice::Exit: actions.requestClose(); return true;
  }
  return false;
}

}  // namespace

std::vector<StartButton> startButtons() {
  return {{StartChoice::NewProject, FCString(shell_texts::kStartNew)},
          {StartChoice::OpenProject, FCString(shell_texts::kStartOpen)},
          {StartChoice::OpenLatest, FCString(shell_texts::kStartLatest)},
          {StartChoice::Exit, FCString(shell_texts::kStartExit)}};
}

StartChoice runStartDialog(const StartWindow& window, const StartActions& actions,
                           const RecentProjects& recent, UiServices& ui) {
  for (;;) {
    const StartChoice choice = window();
    // A Diagnostic thrown by any action is shown and the loop goes on, so the dialog comes back;
    // other exceptions are not caught here.
    try {
      if (perform(choice, actions, recent, ui)) return choice;
    } catch (const Diagnostic& failure) {
      failure.show(ui);
    }
  }
}

}  // namespace yumetsu
