#pragma once
// What happens when the user closes the editor: the open project is offered for saving
// (message 93 of group 0: yes, no, cancel), then the editor's settings are saved and the tool
// windows are closed. A save that fails keeps the editor open, so closing never loses work.

#include <functional>

namespace yumetsu {

class Prompter;

struct CloseActions {
  // The Save command: true when the project was saved.
  std::function<bool()> saveProject;
  // Saves the editor's settings file.
  std::function<void()> saveSettings;
  // Asks the project's tool windows to close and waits until they are gone; unset: none.
  std::function<void()> closeToolWindows;
};

// With a project open (named; modified or not) asks message 93: Cancel keeps the editor, Yes
// saves (a save that returns false, or throws an exception of the Diagnostic family, which is
// shown through prompter, keeps the editor), No goes on unsaved. Without a project nothing is
// asked. Then the settings are saved and the tool windows closed. True when the editor may
// close.
[[nodiscard]] bool runCloseSequence(bool projectOpen, const CloseActions& actions,
                                    Prompter& prompter);

}  // namespace yumetsu
