#pragma once
// Binds the shell's dialogs to their windows: the project settings dialog (with its small
// edit dialogs), the history list (a restored snapshot is shown through projectShown) and
// the about box, each modal over parent.

class QWidget;

namespace yumetsu {

class EditorShell;
class UiServices;

// Fills shell.showProjectSettings, shell.showHistoryList and shell.showAbout. shell, parent
// and ui must outlive the shell's use of the hooks.
void bindShellWindows(EditorShell& shell, QWidget* parent, UiServices& ui);

}  // namespace yumetsu
