/*
 * Backs the short creation dialog. load copies folder and name from the project settings, commit
 * checks the name and then the folder and builds the plan, and runShortCreation keeps showing the
 * window until createProject succeeds or the user cancels.
 */
#include "editor/model/short_creation_form.h"

#include "core/message_catalog.h"
#include "editor/model/ui_services.h"
#include "production/project_creation.h"
#include "production/project_name_rules.h"
#include "production/project_tree.h"
#include "production_texts.h"
#include "scenario/loomer_project.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

constexpr int kForbiddenName = 98;  // group 0

}  // namespace

ShortCreationForm::ShortCreationForm(UiServices& ui) : ui_(ui) {}

void ShortCreationForm::load(const LoomerProject& settings) {
  folder = settings.folder;
  name = settings.name;
  namedFolder = false;
}

FCString ShortCreationForm::help(ShortCreationField field) {
  return field == ShortCreationField::Folder ? production_texts::kShortFolderHelp
                                             : production_texts::kShortNameHelp;
}

FCString ShortCreationForm::projectFolder() const {
  FCString place = withTrailingSeparator(folder);
  // Example: folder "C:\work" and name "story" with the box checked give "C:\work\story\"; with
  // the box unchecked the result is "C:\work\".
  if (namedFolder) place.append(name).append('\\');
  return place;
}

FormResult<ShortCreationPlan> ShortCreationForm::commit() const {
  // The name is checked before the folder, so a dialog with both problems shows only the name's
  // complaint.
  switch (checkProjectName(name)) {
    case NameCheck::Empty: return complainInBox(production_texts::kNameMissing, ui_);
    case NameCheck::Forbidden: return complainWithMessage(kForbiddenName, name, ui_);
    case NameCheck::Ok: break;
  }
  if (folder.empty()) return complainInBox(production_texts::kFolderMissing, ui_);
  return ShortCreationPlan{projectFolder(), name};
}

bool runShortCreation(ProjectSession& session,
                      CreationServices& services, UiServices& ui,
                      const FormWindow<ShortCreationForm>& window, bool oneShot) {
  ShortCreationForm form(ui);
  form.load(session.settings());
  // The same form object goes back to the window after a refusal or a failed creation, so the
  // controls keep what the user typed; a refused commit and a failed createProject are handled
  // alike.
  while (window(form)) {
    const FormResult<ShortCreationPlan> plan = form.commit();
    if (plan &&
        createProject(session, plan.values().folder, plan.values().name, services))
      return true;
    if (oneShot) return false;
  }
  return false;
}

}  // namespace yumetsu
