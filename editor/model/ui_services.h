#pragma once
// UiServices: the one door through which the editor's forms reach the user and the desktop.
// It is a Prompter (questions answered as the message boxes give them: yes 6, no 7,
// cancel 2), so a form hands it on to the core operations it runs. The Qt layer implements it
// with dialogs; tests use ScriptedUi (editor/model/testing/scripted_ui.h). Texts and paths
// are CP932, paths in the stored form.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/fc_string.h"
#include "core/prompter.h"

namespace yumetsu {

// What the file chooser shows.
struct FilePickRequest {
  FCString title;
  FCString startFolder;    // may be empty
  FCString filter;         // e.g. "プロジェクト (*.rpj)"; empty: every file
  bool forSaving = false;  // the chosen file may be new
};

class UiServices : public Prompter {
public:
  using TimerId = int;

  // ask(), askOverwrite() and inform() are the Prompter's.

  // The file chooser: the chosen file, nothing when cancelled.
  virtual std::optional<FCString> pickFile(const FilePickRequest& request) = 0;
  // The folder chooser opened at startFolder: the chosen folder, nothing when cancelled.
  virtual std::optional<FCString> pickFolder(const FCString& prompt,
                                             const FCString& startFolder) = 0;
  // The colour chooser starting at initial (0x00BBGGRR): the chosen colour, nothing when
  // cancelled.
  virtual std::optional<int32_t> pickColour(int32_t initial) = 0;
  // Opens an http(s) address in the browser.
  virtual void openWebAddress(const FCString& address) = 0;
  // Opens a page of the local help (its stored path, already confined to the help folder).
  virtual void openHelpPage(const FCString& page) = 0;
  // Starts a program (argv[0] the program; never through a shell) in folder. False when it
  // could not be started.
  virtual bool startProgram(const std::vector<FCString>& argv, const FCString& folder) = 0;
  // Calls tick every interval until the timer is stopped; ids are not reused.
  virtual TimerId startTimer(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
  virtual void stopTimer(TimerId timer) = 0;
};

}  // namespace yumetsu
