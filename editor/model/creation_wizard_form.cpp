/*
 * Implements the new-project wizard as a page state machine. load() resets the controls from the
 * open project and picks the first page. next() runs the shown page's check (acceptName on page 1,
 * acceptFolder on page 2) and moves on only when it passes; back() steps toward page 0 or cancels.
 * The values that passed the checks are kept in projectName_ and projectFolder_, which summary()
 * and commit() read instead of the controls. commit() yields a plan only in the Confirmed state,
 * and createFromWizard turns that plan into createProject or createFromTemplate.
 */
#include "editor/model/creation_wizard_form.h"

#include "core/file_tests.h"
#include "core/message_catalog.h"
#include "editor/model/ui_services.h"
#include "production/project_name_rules.h"
#include "production/project_tree.h"
#include "production_texts.h"
#include "registry/project_paths.h"

namespace yumetsu {

namespace {

// Numbers of group 0 of the message catalog.
constexpr int kForbiddenName = 98;
constexpr int kSavePageText = 102;
constexpr int kNamePageText = 103;
constexpr int kFolderPageText = 104;
constexpr int kLongNameQuestion = 118;
constexpr int kShortRoomQuestion = 119;
constexpr int kNoRoom = 120;
constexpr int kExistingProject = 121;

struct PageInfo {
  WizardPage page;
  const char* title;
  std::optional<int> explanation;
};

// Ordered by WizardPage's numeric value (SaveCurrent 0 to Confirm 3), because pageInfo indexes
// this array with that value; the order here and the enum's values must stay in step.
constexpr PageInfo kPages[] = {
    {WizardPage::SaveCurrent, production_texts::kPageSaveTitle, kSavePageText},
    {WizardPage::Name, production_texts::kPageNameTitle, kNamePageText},
    {WizardPage::Folder, production_texts::kPageFolderTitle, kFolderPageText},
    {WizardPage::Confirm, production_texts::kPageConfirmTitle, std::nullopt},
};

const PageInfo& pageInfo(WizardPage page) { return kPages[static_cast<int>(page)]; }

std::string decimal(int32_t value) { return std::to_string(value); }

}  // namespace

// Loading an empty OpenProject puts a new form on the name page with the default name before any
// caller's load.
CreationWizardForm::CreationWizardForm(UiServices& ui) : ui_(ui) { load(OpenProject{}); }

void CreationWizardForm::load(const OpenProject& open) {
  // The save page appears only for a named project with unsaved changes: an unnamed or unmodified
  // project starts straight on page 1, and back() from page 1 then cancels.
  savePageShown_ = !open.name.empty() && open.modified;
  page_ = savePageShown_ ? WizardPage::SaveCurrent : WizardPage::Name;
  state_ = WizardState::Running;
  saveFirst = false;
  name = open.name.empty() ? FCString(production_texts::kDefaultProjectName) : open.name;
  useTemplate = false;
  folder = open.folder;
  namedFolder = false;
  // Clearing the accepted name and folder keeps summary() and commit() from showing the values of
  // an earlier run until pages 1 and 2 are passed again.
  template_.reset();
  complaint_.clear();
  beeped_ = false;
  projectName_.clear();
  projectFolder_.clear();
}

FCString CreationWizardForm::pageTitle() const { return pageInfo(page_).title; }

std::optional<int> CreationWizardForm::explanationNumber() const {
  return pageInfo(page_).explanation;
}

void CreationWizardForm::chooseTemplate(const std::optional<TemplateChoice>& choice) {
  template_ = choice;
  // Cleared first, so picking a template that does not protect its name, or none, removes an
  // earlier protection notice; a name already overwritten by a template stays as it is.
  complaint_.clear();
  if (template_ && template_->protectsName()) {
    name = template_->title;
    complaint_ = production_texts::kNameProtected;
  }
}

bool CreationWizardForm::nameEditable() const {
  // The name box is locked only while a protecting template is both picked and in use; unchecking
  // useTemplate unlocks it.
  return !(useTemplate && template_ && template_->protectsName());
}

std::optional<TemplateChoice> CreationWizardForm::creationTemplate() const {
  if (!useTemplate) return std::nullopt;
  return template_;
}

void CreationWizardForm::goTo(WizardPage page) {
  page_ = page;
  complaint_.clear();
  beeped_ = false;
}

void CreationWizardForm::complain(const char* text) {
  complaint_ = text;
  beeped_ = true;
}

void CreationWizardForm::cancel() { state_ = WizardState::Cancelled; }

void CreationWizardForm::back() {
  if (state_ != WizardState::Running) return;
  switch (page_) {
    case WizardPage::SaveCurrent: cancel(); break;
    case WizardPage::Name:
      if (savePageShown_)
        goTo(WizardPage::SaveCurrent);
      else
        cancel();
      break;
    case WizardPage::Folder: goTo(WizardPage::Name); break;
    case WizardPage::Confirm: goTo(WizardPage::Folder); break;
  }
}

void CreationWizardForm::next() {
  if (state_ != WizardState::Running) return;
  // A refusal shows only its own complaint (a message-box refusal leaves the help line empty).
  complaint_.clear();
  beeped_ = false;
  switch (page_) {
    case WizardPage::SaveCurrent:
      // With saveFirst checked, a save that returns false keeps the wizard on page 0; when
      // saveCurrent is unset, the wizard goes on without saving.
      if (saveFirst && saveCurrent && !saveCurrent()) return;
      goTo(WizardPage::Name);
      break;
    case WizardPage::Name:
      if (acceptName()) goTo(WizardPage::Folder);
      break;
    case WizardPage::Folder:
      if (acceptFolder()) goTo(WizardPage::Confirm);
      break;
    // Page 3 has no check; reaching Confirmed is what lets commit() return a plan.
    case WizardPage::Confirm: state_ = WizardState::Confirmed; break;
  }
}

bool CreationWizardForm::acceptName() {
  const std::optional<TemplateChoice> chosen = creationTemplate();
  // A template's title stands in for an empty (or protected) name, and is checked like a
  // typed one.
  if (chosen && (chosen->protectsName() || name.empty())) name = chosen->title;
  // An empty name complains on the help line with a beep. A forbidden name shows message
  // kForbiddenName instead, so the help line stays empty, as next() cleared it.
  switch (checkProjectName(name)) {
    case NameCheck::Empty: complain(production_texts::kNameMissing); return false;
    case NameCheck::Forbidden: showMessage(kForbiddenName, 0, name, ui_); return false;
    case NameCheck::Ok: break;
  }
  // Set only on success, so a refused name leaves any earlier accepted name in place.
  projectName_ = name;
  return true;
}

bool CreationWizardForm::acceptFolder() {
  if (folder.empty()) {
    complain(production_texts::kFolderMissing);
    return false;
  }
  FCString place = withTrailingSeparator(folder);
  // With namedFolder, the project gets its own subfolder: folder "C:\work" and name "abc" give
  // "C:\work\abc\".
  if (namedFolder) place.append(projectName_).append('\\');
  const PathBudget budget{place.length(), projectName_.length()};
  // Checks run from hard to soft. No room refuses outright and reports the required count; a long
  // name or short room only asks, and anything but Yes refuses.
  if (budget.noRoom()) {
    showMessage(kNoRoom, 0, FCString(std::string_view(decimal(budget.required()))), ui_);
    return false;
  }
  if (budget.nameTooLong() &&
      askMessageWithNumber(kLongNameQuestion, budget.nameBytes, ui_) != kAnswerYes)
    return false;
  if (budget.roomShort() &&
      askMessageWithNumber(kShortRoomQuestion, budget.room(), ui_) != kAnswerYes)
    return false;
  // Any project file in the folder refuses it, not only one of this name: nothing of another
  // project is overwritten or shared.
  FCString target(place);
  target.append(projectFileName(projectName_));
  std::optional<FCString> existing;
  // A file with this project's name is reported in preference to any other project file found in
  // the folder.
  if (file_tests::exists(target))
    existing = target;
  else
    existing = findProjectFile(place);
  if (existing) {
    showMessage(kExistingProject, 0, *existing, ui_);
    return false;
  }
  // Stored only after every check passed, so projectFolder_ always ends in a separator.
  projectFolder_ = place;
  return true;
}

FCString CreationWizardForm::summary() const {
  FCString text(production_texts::kSummaryHead);
  text.append(projectName_);
  const std::optional<TemplateChoice> chosen = creationTemplate();
  if (chosen) {
    text.append(production_texts::kSummaryTemplate)
        .append(chosen->title)
        .append(production_texts::kSummaryTemplateEnd);
  } else {
    text.append(production_texts::kSummaryNoTemplate);
  }
  text.append(production_texts::kSummaryFolder)
      .append(projectFolder_)
      .append(production_texts::kSummaryFolderEnd);
  // Built from the accepted folder and name, so the node-name limit shown matches the folder
  // checks on page 2.
  const PathBudget budget{projectFolder_.length(), projectName_.length()};
  text.append(production_texts::kSummaryNodeLength).appendNumber(budget.nodeNameMax());
  text.append(production_texts::kSummaryTail);
  return text;
}

FormResult<NewProjectPlan> CreationWizardForm::commit() const {
  // Any state but Confirmed, Running included, gives the shown page's complaint (possibly empty)
  // instead of a plan.
  if (state_ != WizardState::Confirmed) return Complaint{complaint_, ComplaintPlace::HelpLine};
  return NewProjectPlan{projectName_, projectFolder_, creationTemplate()};
}

WizardResult createFromWizard(const CreationWizardForm& wizard, ProjectSession& session,
                              CreationServices& services) {
  const FormResult<NewProjectPlan> confirmed = wizard.commit();
  // An unconfirmed wizard calls neither creation function.
  if (!confirmed) return WizardResult::Cancelled;
  const NewProjectPlan& plan = confirmed.values();
  // A false from either creation function gives Failed, whichever path was taken.
  if (plan.templateChoice) {
    return createFromTemplate(session, *plan.templateChoice, plan.folder, plan.name,
                              services)
               ? WizardResult::CreatedFromTemplate
               : WizardResult::Failed;
  }
  return createProject(session, plan.folder, plan.name, services)
             ? WizardResult::CreatedWithoutTemplate
             : WizardResult::Failed;
}

}  // namespace yumetsu
