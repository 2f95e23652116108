/*
 * Drives the new-project wizard as a page machine: SaveCurrent (only when an open named project is
 * modified), Name, Folder, Confirm. next validates the current page before moving forward; back
 * steps backward or cancels from the first shown page; both do nothing once the state leaves
 * Running. acceptName fixes projectName_ and acceptFolder builds projectFolder_ from it, so a
 * folder is only accepted after a name, and summary reports both. complaint_ and beeped_ carry the
 * inline error and are cleared on every page change.
 */
#include "production/creation_wizard.h"

#include "core/file_tests.h"
#include "core/message_catalog.h"
#include "core/prompter.h"
#include "production/project_name_rules.h"
#include "production/project_tree.h"
#include "production_texts.h"
#include "registry/project_paths.h"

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

// explanation is a message number of group 0; Confirm has none.
struct PageInfo {
  WizardPage page;
  const char* title;
  std::optional<int> explanation;
};

// pageInfo indexes this array by the page's enum value, so the entries must stay in enum order.
constexpr PageInfo kPages[] = {
    {WizardPage::SaveCurrent, production_texts::kPageSaveTitle, kSavePageText},
    {WizardPage::Name, production_texts::kPageNameTitle, kNamePageText},
    {WizardPage::Folder, production_texts::kPageFolderTitle, kFolderPageText},
    {WizardPage::Confirm, production_texts::kPageConfirmTitle, std::nullopt},
};

const PageInfo& pageInfo(WizardPage page) { return kPages[static_cast<int>(page)]; }

std::string decimal(int32_t value) { return std::to_string(value); }

}  // namespace

// An unnamed project, even a modified one, skips the save page.
CreationWizard::CreationWizard(const OpenProject& open, Prompter& prompter)
    : prompter_(prompter), savePageShown_(!open.name.empty() && open.modified) {
  page_ = savePageShown_ ? WizardPage::SaveCurrent : WizardPage::Name;
  // The folder starts at the open project's folder, which may be empty.
  name = open.name.empty() ? FCString(production_texts::kDefaultProjectName) : open.name;
  folder = open.folder;
}

FCString CreationWizard::pageTitle() const { return pageInfo(page_).title; }

std::optional<int> CreationWizard::explanationNumber() const { return pageInfo(page_).explanation; }

// A protecting template forces the name to its title and shows kNameProtected, whether or not
// useTemplate is set.
void CreationWizard::chooseTemplate(const std::optional<TemplateChoice>& choice) {
  template_ = choice;
  complaint_.clear();
  if (template_ && template_->protectsName()) {
    name = template_->title;
    complaint_ = production_texts::kNameProtected;
  }
}

// The name is locked only when useTemplate is set and the chosen template protects its name.
bool CreationWizard::nameEditable() const { return !(useTemplate && template_ && template_->protectsName()); }

// The chosen template is kept while useTemplate is off, so switching it back on restores the
// choice.
std::optional<TemplateChoice> CreationWizard::creationTemplate() const {
  if (!useTemplate) return std::nullopt;
  return template_;
}

void CreationWizard::goTo(WizardPage page) {
  page_ = page;
  complaint_.clear();
  beeped_ = false;
}

// complain sets the beep flag, unlike the message boxes of the catalog.
void CreationWizard::complain(const char* text) {
  complaint_ = text;
  beeped_ = true;
}

void CreationWizard::cancel() { state_ = WizardState::Cancelled; }

// Back from the first page shown cancels instead of moving.
void CreationWizard::back() {
  if (state_ != WizardState::Running) return;
  switch (page_) {
    case WizardPage::SaveCurrent:
      cancel();
      break;
    case WizardPage::Name:
      if (savePageShown_)
        goTo(WizardPage::SaveCurrent);
      else
        cancel();
      break;
    case WizardPage::Folder:
      goTo(WizardPage::Name);
      break;
    case WizardPage::Confirm:
      goTo(WizardPage::Folder);
      break;
  }
}

void CreationWizard::next() {
  if (state_ != WizardState::Running) return;
  switch (page_) {
    case WizardPage::SaveCurrent:
      // A save hook that fails keeps the save page; with saveFirst off or no hook the page is
      // simply passed.
      if (saveFirst && saveCurrent && !saveCurrent()) return;
      goTo(WizardPage::Name);
      break;
    case WizardPage::Name:
      if (acceptName()) goTo(WizardPage::Folder);
      break;
    case WizardPage::Folder:
      if (acceptFolder()) goTo(WizardPage::Confirm);
      break;
    case WizardPage::Confirm:
      // Next on Confirm ends the wizard with Confirmed and stays on that page.
      state_ = WizardState::Confirmed;
      break;
  }
}

bool CreationWizard::acceptName() {
  const std::optional<TemplateChoice> chosen = creationTemplate();
  // A template's title stands in for an empty (or protected) name, and is checked like a
  // typed one.
  if (chosen && (chosen->protectsName() || name.empty())) name = chosen->title;
  // An empty name is reported inline; a forbidden one through a catalog message box showing the
  // name.
  switch (checkProjectName(name)) {
    case NameCheck::Empty:
      complain(production_texts::kNameMissing);
      return false;
    case NameCheck::Forbidden:
      showMessage(kForbiddenName, 0, name, prompter_);
      return false;
    case NameCheck::Ok:
      break;
  }
  // projectName_ changes only on acceptance, so acceptFolder and summary see the last accepted
  // name.
  projectName_ = name;
  return true;
}

bool CreationWizard::acceptFolder() {
  if (folder.empty()) {
    complain(production_texts::kFolderMissing);
    return false;
  }
  // With namedFolder set, folder "C:\work" and name "game" give "C:\work\game\".
  FCString place = withTrailingSeparator(folder);
  if (namedFolder) place.append(projectName_).append('\\');
  // The budget weighs the full place, name included when namedFolder is set, against the name's
  // length.
  const PathBudget budget{place.length(), projectName_.length()};
  if (budget.noRoom()) {
    // The required length is shown as decimal text in the message.
    showMessage(kNoRoom, 0, FCString(std::string_view(decimal(budget.required()))), prompter_);
    return false;
  }
  // These questions come only for a long name or little room; any answer but yes refuses the
  // folder.
  if (budget.nameTooLong() && askMessageWithNumber(kLongNameQuestion, budget.nameBytes, prompter_) != kAnswerYes)
    return false;
  if (budget.roomShort() && askMessageWithNumber(kShortRoomQuestion, budget.room(), prompter_) != kAnswerYes)
    return false;
  // Any project file in the folder refuses it, not only one of this name: nothing of another
  // project is overwritten or shared.
  FCString target(place);
  // The exact project file is looked up first, so its path is the one the message names.
  target.append(projectFileName(projectName_));
  std::optional<FCString> existing;
  if (file_tests::exists(target))
    existing = target;
  else
    existing = findProjectFile(place);
  if (existing) {
    showMessage(kExistingProject, 0, *existing, prompter_);
    return false;
  }
  // The stored folder ends in "\" and, with namedFolder, already holds the project name.
  projectFolder_ = place;
  return true;
}

FCString CreationWizard::summary() const {
  FCString text(production_texts::kSummaryHead);
  text.append(projectName_);
  const std::optional<TemplateChoice> chosen = creationTemplate();
  if (chosen) {
    text.append(production_texts::kSummaryTemplate).append(chosen->title).append(production_texts::kSummaryTemplateEnd);
  } else {
    text.append(production_texts::kSummaryNoTemplate);
  }
  text.append(production_texts::kSummaryFolder).append(projectFolder_).append(production_texts::kSummaryFolderEnd);
  // The budget is recomputed from the stored folder, so it matches what acceptFolder checked.
  const PathBudget budget{projectFolder_.length(), projectName_.length()};
  text.append(production_texts::kSummaryNodeLength).appendNumber(budget.nodeNameMax());
  text.append(production_texts::kSummaryTail);
  return text;
}
