#pragma once
// The new-project command of the main menu: the wizard when the project's option asks for it
// (it does after every load and in the defaults), otherwise a question about the open project
// and the short creation dialog.

#include <functional>

namespace yumetsu {

class ProjectSession;
class Prompter;

struct NewProjectHooks {
  std::function<void()> runWizard;
  // Saves the open project; false when it was not saved.
  std::function<bool()> saveCurrent;
  // The short creation dialog, repeated until a project is made or it is cancelled.
  std::function<void()> runShortDialog;
};

enum class NewProjectPath { Wizard, ShortDialog, Stopped };

// Runs the command. Without the wizard: a modified project asks "新規プロジェクトを作成しようとし
// ています。…" with Yes (save first), No and Cancel (stop); an unmodified one asks "新規プロジェク
// トを作成しますか？" (No stops). Then the project state is reset and the short dialog runs.
NewProjectPath runNewProjectCommand(ProjectSession& session, Prompter& prompter,
                                    const NewProjectHooks& hooks);

}  // namespace yumetsu
