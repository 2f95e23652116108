#pragma once
// CreationWizardWindow: the new-project wizard's window over a CreationWizardForm. One window
// whose pages are stacked, so each page opens where the previous one was. The controls carry
// the form members' names as object names; "<< 前へ", "次へ >>" and "中止" hand the controls to
// the form and drive it. A complaint that stays in the page is shown in the help line with a
// beep; a message-box complaint was already shown by the form.

#include <QDialog>
#include <functional>
#include <optional>

#include "editor/model/creation_wizard_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace yumetsu {

class ProjectSession;
class UiServices;
struct CreationServices;

class CreationWizardWindow : public QDialog {
  Q_OBJECT

public:
  // The template chooser: the chosen template, nothing when cancelled.
  using TemplatePicker = std::function<std::optional<TemplateChoice>()>;

  // form (already loaded) and ui must outlive the window. Without a template picker the
  // template controls are disabled.
  CreationWizardWindow(CreationWizardForm& form, UiServices& ui, TemplatePicker pickTemplate = {},
                       QWidget* parent = nullptr);

  // Shows the wizard modally until the form is confirmed or cancelled; true when confirmed.
  bool run();

  // Closing the window cancels the wizard.
  void reject() override;

private:
  QWidget* makeSavePage();
  QWidget* makeNamePage();
  QWidget* makeFolderPage();
  QWidget* makeConfirmPage();
  // The shown page and its controls as the form holds them.
  void showForm();
  // The controls into the form; false (and a help-line word) when a text cannot be stored.
  bool storeControls();
  void goNext();
  void goBack();
  void cancelWizard();
  void pickFolder();
  void pickTemplate();

  CreationWizardForm& form_;
  UiServices& ui_;
  TemplatePicker templatePicker_;
  QLabel* title_ = nullptr;
  QTextBrowser* explanation_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QCheckBox* saveFirst_ = nullptr;
  QLineEdit* name_ = nullptr;
  QCheckBox* useTemplate_ = nullptr;
  QLineEdit* templateTitle_ = nullptr;
  QPushButton* templateButton_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QCheckBox* namedFolder_ = nullptr;
  QTextBrowser* summary_ = nullptr;
  QLabel* helpLine_ = nullptr;
};

// Runs the wizard for the session's open project (saveCurrent saves it when page 0 asks to),
// then creates the confirmed project with createFromWizard. Cancelled when the window was
// cancelled or closed.
WizardResult runCreationWizard(ProjectSession& session, CreationServices& services, UiServices& ui,
                               std::function<bool()> saveCurrent, QWidget* parent = nullptr);

}  // namespace yumetsu
