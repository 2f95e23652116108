#pragma once
// The new-project wizard: four pages with "次へ >>", "<< 前へ" and cancel. Its form holds what
// the pages' controls hold, runs each page's checks when the user goes on, and ends either
// cancelled or confirmed; commit() then gives the project's name, folder and template, and
// createFromWizard makes it with createProject / createFromTemplate (project_creation.h).
//
//   page 0 "現在のプロジェクトのセーブ"   only for an open, named, modified project; save first?
//   page 1 "プロジェクト名の入力"         the name, or a template (whose title may fix the name)
//   page 2 "プロジェクトフォルダの指定"   the folder, and whether a folder of the name is added
//   page 3 "プロジェクト作成の確認"       the summary, after the path checks
//
// Messages and questions go through UiServices; complaints that stay in the page (an empty
// name or folder) are the help line's text and a beep.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/fc_string.h"
#include "editor/model/form.h"
#include "production/project_creation.h"

namespace yumetsu {

class ProjectSession;
class UiServices;

enum class WizardPage { SaveCurrent = 0, Name = 1, Folder = 2, Confirm = 3 };

enum class WizardState {
  Running,
  Cancelled,
  Confirmed,  // "次へ >>" on page 3: create the project
};

// The project open when the wizard starts.
struct OpenProject {
  FCString name;  // empty: no project
  FCString folder;
  bool modified = false;
};

// What a confirmed wizard gives: the project to create.
struct NewProjectPlan {
  FCString name;
  FCString folder;                               // ends in "\"
  std::optional<TemplateChoice> templateChoice;  // nothing: create without a template
};

class CreationWizardForm {
public:
  explicit CreationWizardForm(UiServices& ui);

  // Starts the wizard for the project open now: the save page only for an open, named,
  // modified project; the name and folder default to the open project's.
  void load(const OpenProject& open);

  // Saves the open project (page 0 with its box checked); false keeps the wizard on page 0.
  // Unset: nothing is saved.
  std::function<bool()> saveCurrent;

  WizardPage page() const { return page_; }
  WizardState state() const { return state_; }
  // The shown page's title.
  FCString pageTitle() const;
  // The number (group 0) of the shown page's explanation; nothing for page 3 (the summary).
  std::optional<int> explanationNumber() const;
  // The help line's complaint on the shown page (empty when none), and whether it beeped.
  const FCString& complaint() const { return complaint_; }
  bool beeped() const { return beeped_; }

  // --- the controls -----------------------------------------------------------------------
  bool saveFirst = false;  // page 0
  FCString name;  // page 1; default: the open project's name, else "新規プロジェクト"
  bool useTemplate = false;
  FCString folder;  // page 2; default: the open project's folder
  bool namedFolder = false;

  // The template picked on page 1 (nothing: none). A template that protects its name fixes
  // the name to its title, disables the name box and says why in the help line.
  void chooseTemplate(const std::optional<TemplateChoice>& choice);
  const std::optional<TemplateChoice>& chosenTemplate() const { return template_; }
  bool nameEditable() const;

  // --- the buttons ------------------------------------------------------------------------
  void next();
  void back();
  void cancel();

  // --- the result (set once page 2 was passed) ---------------------------------------------
  const FCString& projectName() const { return projectName_; }
  // Ends in "\"; the name's folder is included when namedFolder is set.
  const FCString& projectFolder() const { return projectFolder_; }
  // The template to create from: set only when useTemplate is checked and one was picked.
  std::optional<TemplateChoice> creationTemplate() const;
  // Page 3's summary text (colour markup included).
  FCString summary() const;
  // The project to create once confirmed; otherwise the shown page's complaint.
  FormResult<NewProjectPlan> commit() const;

private:
  void goTo(WizardPage page);
  void complain(const char* text);
  bool acceptName();
  bool acceptFolder();

  UiServices& ui_;
  WizardPage page_ = WizardPage::Name;
  WizardState state_ = WizardState::Running;
  bool savePageShown_ = false;
  std::optional<TemplateChoice> template_;
  FCString complaint_;
  bool beeped_ = false;
  FCString projectName_;
  FCString projectFolder_;
};

// What the new-project wizard ended with.
enum class WizardResult { CreatedWithoutTemplate, CreatedFromTemplate, Cancelled, Failed };

// Creates the project a confirmed wizard describes: from its template when one was chosen,
// otherwise without (the caller then runs the first-step guide). A wizard that was not
// confirmed creates nothing.
WizardResult createFromWizard(const CreationWizardForm& wizard, ProjectSession& session,
                              CreationServices& services);

}  // namespace yumetsu
