#pragma once
// The editor shell's creation hooks bound to their windows: the new-project wizard, the short
// creation dialog and the first-step guide after a wizard creation without a template.

class QWidget;

namespace yumetsu {

class EditorShell;
class Progress;
class UiServices;

// Fills shell.runWizard, shell.runShortCreation and shell.runFirstStepGuide. Projects are
// created with the installation's data folder (production/editor_data.h), asking through ui
// before a missing folder is made. The template expander and the guide's theme chooser stay
// unset: no template can be used and no theme is chosen. shell, ui and progress must outlive
// the hooks; the windows open over parent.
void bindCreationWindows(EditorShell& shell, QWidget* parent, UiServices& ui, Progress& progress);

}  // namespace yumetsu
