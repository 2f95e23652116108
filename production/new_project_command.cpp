/*
 * Runs the main menu's new-project command. When the creation-wizard option bit is set, it only
 * hands over to the wizard hook and leaves the session untouched. Otherwise it asks about the open
 * project and, unless stopped, resets the session and runs the short creation dialog.
 */
#include "production/new_project_command.h"

#include "core/prompter.h"
#include "message_texts.h"
#include "production_texts.h"
#include "scenario/loomer_project.h"
#include "scenario/project_session.h"

namespace yumetsu {

NewProjectPath runNewProjectCommand(ProjectSession& session, Prompter& prompter,
                                    const NewProjectHooks& hooks) {
  if ((session.settings().optionBits & kOptionCreationWizard) != 0) {
    if (hooks.runWizard) hooks.runWizard();
    return NewProjectPath::Wizard;
  }
  if (session.modified()) {
    const int answer =
        prompter.ask(message_texts::kManagerTitle, production_texts::kNewProjectSaveQuestion,
                     PromptButtons::YesNoCancel, PromptKind::Question);
    if (answer == kAnswerCancel) return NewProjectPath::Stopped;
    // Yes with a failed save stops. Yes with no save hook, and No, both go on and drop the open
    // project's changes.
    if (answer == kAnswerYes && hooks.saveCurrent && !hooks.saveCurrent())
      return NewProjectPath::Stopped;
  } else if (prompter.ask(message_texts::kManagerTitle, production_texts::kNewProjectQuestion,
                          PromptButtons::YesNo, PromptKind::Question) != kAnswerYes) {
    return NewProjectPath::Stopped;
  }
  session.startEmpty();
  if (hooks.runShortDialog) hooks.runShortDialog();
  return NewProjectPath::ShortDialog;
}

}  // namespace yumetsu
