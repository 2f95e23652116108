#pragma once
// The start dialog: four buttons over the chart view, shown again until the chosen action
// succeeds, so that the editor goes on either with an open project or closing. It has no
// caption and cannot be dismissed otherwise.
//
//   "プロジェクトの作成... (&N)ew"   the new-project wizard; created without a template, the
//                                    first-step guide runs; cancelled or failed: shown again
//   "プロジェクトを開く... (&O)pen"   open with the file dialog; shown again when nothing opened
//   "最新のプロジェクトを開く (&L)atest"  openLatestProject (latest_project.h); likewise
//   "エディタを終了する (&E)xit"     the main window is asked to close

#include <functional>
#include <vector>

#include "core/fc_string.h"
#include "editor/model/creation_wizard_form.h"
#include "editor/model/latest_project.h"

namespace yumetsu {

class RecentProjects;
class UiServices;

enum class StartChoice { NewProject, OpenProject, OpenLatest, Exit };

struct StartButton {
  StartChoice choice;
  FCString label;  // CP932, with its "&" mnemonic
};

// The buttons, top to bottom.
std::vector<StartButton> startButtons();

struct StartActions {
  // Runs the new-project wizard and creates what it describes.
  std::function<WizardResult()> newProject;
  // The first-step guide, after a project created without a template.
  std::function<void()> firstStepGuide;
  // Opening through the file dialog and by path (also used by openLatestProject).
  LatestProjectActions open;
  // Asks the main window to close.
  std::function<void()> requestClose;
};

// Shows the dialog: the button the user pressed.
using StartWindow = std::function<StartChoice()>;

// Runs the dialog until a choice succeeds; returns that choice. A failure an action reports as
// an exception of the Diagnostic family is shown through ui and the dialog comes back, so the
// editor is never left without a project and without the dialog.
StartChoice runStartDialog(const StartWindow& window, const StartActions& actions,
                           const RecentProjects& recent, UiServices& ui);

}  // namespace yumetsu
