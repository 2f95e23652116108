/*
 * Drives the short project-creation dialog. runShortCreation fills a form from the session's
 * current folder and name and shows it through the injected window. acceptForm checks the returned
 * form, shortCreationFolder turns it into the project folder, and createProject makes the project
 * there. A refused form or a failed creation shows the window again with the user's edited form,
 * unless oneShot is set. A cancel from the window ends the run with false.
 */
#include "production/short_creation_dialog.h"

#include "core/message_catalog.h"
#include "core/prompter.h"
#include "message_texts.h"
#include "production/project_creation.h"
#include "production/project_name_rules.h"
#include "production/project_tree.h"
#include "production_texts.h"
#include "scenario/project_session.h"

namespace {

// Message number passed with group 0 to showMessage when the name is forbidden.
constexpr int kForbiddenName = 98;  // group 0

// The form's complaint shown before anything is made; false when there is one.
bool acceptForm(const ShortCreationForm& form, Prompter& prompter) {
  // The name is checked before the folder, so one OK produces at most one complaint.
  switch (checkProjectName(form.name)) {
    case NameCheck::Empty:
      prompter.inform(message_texts::kManagerTitle, production_texts::kNameMissing);
      return false;
    case NameCheck::Forbidden:
      showMessage(kForbiddenName, 0, form.name, prompter);
      return false;
    case NameCheck::Ok:
      break;
  }
  if (form.folder.empty()) {
    prompter.inform(message_texts::kManagerTitle, production_texts::kFolderMissing);
    return false;
  }
  return true;
}

}  // namespace

FCString shortCreationHelp(ShortCreationField field) {
  return field == ShortCreationField::Folder ? production_texts::kShortFolderHelp
                                             : production_texts::kShortNameHelp;
}

FCString shortCreationFolder(const ShortCreationForm& form) {
  FCString folder = withTrailingSeparator(form.folder);
  // With the box ticked, folder "C:\games" and name "g1" give "C:\games\g1\"; without it they give
  // "C:\games\".
  if (form.namedFolder) folder.append(form.name).append('\\');
  return folder;
}

bool runShortCreation(ProjectSession& session, UxResourceRegistry& registries,
                      CreationServices& services, const ShortCreationWindow& window, bool oneShot) {
  ShortCreationForm form{session.settings().folder, session.settings().name, false};
  while (true) {
    const std::optional<ShortCreationForm> answered = window(form);
    if (!answered) return false;
    // The answered form replaces the shown one, so a refusal reopens the window with the user's
    // edits rather than the session's values.
    form = *answered;
    if (acceptForm(form, services.prompter) &&
        createProject(session, registries, shortCreationFolder(form), form.name, services))
      return true;
    if (oneShot) return false;
  }
}
