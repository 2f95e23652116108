/*
 * Shows the new-project wizard over a CreationWizardForm, which holds the current page, the
 * entered values and the wizard's state, while the window only mirrors it. showForm copies the
 * form into the controls and storeControls copies the controls back. Each button first stores,
 * then asks the form to move with next, back or cancel, then redraws from the form. The dialog
 * accepts when the form reaches Confirmed and rejects when it reaches Cancelled, and run reports
 * whether it was confirmed. runCreationWizard loads the session's open project into a fresh form,
 * runs the window with no template picker, and creates the project from the confirmed form.
 */
#include "editor/qt/creation_wizard_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <utility>

#include "core/message_catalog.h"
#include "editor/model/ui_services.h"
#include "editor/qt/qt_text.h"
#include "editor/qt/text_format.h"
#include "media/markup.h"
#include "scenario/loomer_project.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

// The window's own words (UTF-8); the pages' titles, explanations and complaints are the form's.
constexpr const char* kWindowTitle = "新規プロジェクトの作成";
constexpr const char* kBackLabel = "<< 前へ";
constexpr const char* kNextLabel = "次へ >>";
constexpr const char* kCancelLabel = "中止";
constexpr const char* kSaveFirstLabel = "現在のプロジェクトをセーブしてから作成する";
constexpr const char* kNameLabel = "プロジェクト名";
constexpr const char* kUseTemplateLabel = "テンプレートを利用する";
constexpr const char* kPickLabel = "参照...";
constexpr const char* kFolderLabel = "プロジェクトフォルダ";
constexpr const char* kNamedFolderLabel = "プロジェクト名のフォルダを作成し追加する";
constexpr const char* kUnstorableText = "使用できない文字が含まれています。";

// Shows CP932 text with its colour and style markup drawn.
void showMarkedText(QTextBrowser* box, const FCString& marked) {
  // Clearing first keeps the previous page's text from staying in the box.
  box->clear();
  QTextCursor cursor(box->document());
  // Each styled run is inserted with its own format. Carriage returns are removed so that only
  // '\n' breaks a line.
  for (const StyledRun& run : parseMarkup(marked.view(), messageDelimiters()))
    cursor.insertText(toQt(run.text).remove(QLatin1Char('\r')), textFormatOf(run.style));
  // Moving the cursor to the start makes a long text show from its top.
  box->moveCursor(QTextCursor::Start);
}

QTextBrowser* makeTextBox(const char* objectName, QWidget* parent) {
  auto* box = new QTextBrowser(parent);
  box->setObjectName(QString::fromLatin1(objectName));
  // Clicked links are not followed, and the box never takes focus, so Tab moves only between the
  // input controls.
  box->setOpenLinks(false);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QPushButton* makeButton(const char* label, const char* objectName, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(label), parent);
  button->setObjectName(QString::fromLatin1(objectName));
  return button;
}

}  // namespace

CreationWizardWindow::CreationWizardWindow(CreationWizardForm& form, UiServices& ui,
                                           TemplatePicker pickTemplate, QWidget* parent)
    : QDialog(parent), form_(form), ui_(ui), templatePicker_(std::move(pickTemplate)) {
  setObjectName(QStringLiteral("creationWizard"));
  setWindowTitle(QString::fromUtf8(kWindowTitle));

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("pageTitle"));
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  explanation_ = makeTextBox("explanation", this);

  // Page order follows WizardPage's numbers.
  pages_ = new QStackedWidget(this);
  // showForm selects a page by casting WizardPage to an index, so this order must match its
  // values.
  pages_->addWidget(makeSavePage());
  pages_->addWidget(makeNamePage());
  pages_->addWidget(makeFolderPage());
  pages_->addWidget(makeConfirmPage());

  helpLine_ = new QLabel(this);
  helpLine_->setObjectName(QStringLiteral("helpLine"));
  helpLine_->setWordWrap(true);

  QPushButton* back = makeButton(kBackLabel, "back", this);
  QPushButton* next = makeButton(kNextLabel, "next", this);
  QPushButton* cancel = makeButton(kCancelLabel, "cancel", this);
  next->setDefault(true);
  connect(back, &QPushButton::clicked, this, &CreationWizardWindow::goBack);
  connect(next, &QPushButton::clicked, this, &CreationWizardWindow::goNext);
  connect(cancel, &QPushButton::clicked, this, &CreationWizardWindow::cancelWizard);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(back);
  buttons->addWidget(next);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(explanation_);
  layout->addWidget(pages_, 1);
  layout->addWidget(helpLine_);
  layout->addLayout(buttons);
  resize(560, 440);
}

QWidget* CreationWizardWindow::makeSavePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  saveFirst_ = new QCheckBox(QString::fromUtf8(kSaveFirstLabel), page);
  saveFirst_->setObjectName(QStringLiteral("saveFirst"));
  layout->addWidget(saveFirst_);
  layout->addStretch();
  return page;
}

QWidget* CreationWizardWindow::makeNamePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QString::fromUtf8(kNameLabel), page));
  name_ = new QLineEdit(page);
  name_->setObjectName(QStringLiteral("name"));
  layout->addWidget(name_);

  useTemplate_ = new QCheckBox(QString::fromUtf8(kUseTemplateLabel), page);
  useTemplate_->setObjectName(QStringLiteral("useTemplate"));
  templateTitle_ = new QLineEdit(page);
  templateTitle_->setObjectName(QStringLiteral("templateTitle"));
  templateTitle_->setReadOnly(true);
  templateButton_ = makeButton(kPickLabel, "pickTemplate", page);
  // An empty picker disables all three template controls. runCreationWizard always passes an empty
  // one.
  const bool templatesOffered = static_cast<bool>(templatePicker_);
  useTemplate_->setEnabled(templatesOffered);
  templateTitle_->setEnabled(templatesOffered);
  templateButton_->setEnabled(templatesOffered);
  // Checking the box may fix the name to the chosen template's title.
  connect(useTemplate_, &QCheckBox::toggled, this, [this](bool checked) {
    form_.useTemplate = checked;
    name_->setEnabled(form_.nameEditable());
  });
  connect(templateButton_, &QPushButton::clicked, this, &CreationWizardWindow::pickTemplate);
  auto* templateRow = new QHBoxLayout;
  templateRow->addWidget(templateTitle_, 1);
  templateRow->addWidget(templateButton_);
  layout->addWidget(useTemplate_);
  layout->addLayout(templateRow);
  layout->addStretch();
  return page;
}

QWidget* CreationWizardWindow::makeFolderPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QString::fromUtf8(kFolderLabel), page));
  folder_ = new QLineEdit(page);
  folder_->setObjectName(QStringLiteral("folder"));
  QPushButton* pick = makeButton(kPickLabel, "pickFolder", page);
  connect(pick, &QPushButton::clicked, this, &CreationWizardWindow::pickFolder);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(pick);
  layout->addLayout(folderRow);
  namedFolder_ = new QCheckBox(QString::fromUtf8(kNamedFolderLabel), page);
  namedFolder_->setObjectName(QStringLiteral("namedFolder"));
  layout->addWidget(namedFolder_);
  layout->addStretch();
  return page;
}

QWidget* CreationWizardWindow::makeConfirmPage() {
  summary_ = makeTextBox("summary", this);
  return summary_;
}

// exec() returns once goNext accepts or a cancel path rejects. The form's state, not exec's code,
// decides the result.
bool CreationWizardWindow::run() {
  showForm();
  exec();
  return form_.state() == WizardState::Confirmed;
}

void CreationWizardWindow::showForm() {
  pages_->setCurrentIndex(static_cast<int>(form_.page()));
  title_->setText(toQt(form_.pageTitle()));
  const std::optional<int> explanation = form_.explanationNumber();
  explanation_->setVisible(explanation.has_value());
  // With no explanation number the box is hidden and not refilled; it keeps its old text.
  if (explanation) showMarkedText(explanation_, composeMessage(0, *explanation, {}).text);

  saveFirst_->setChecked(form_.saveFirst);
  name_->setText(toQt(form_.name));
  {
    // Without the blocker, setChecked would fire the toggled handler and write the value back into
    // the form.
    const QSignalBlocker quiet(useTemplate_);  // the form already holds the box's state
    useTemplate_->setChecked(form_.useTemplate);
  }
  name_->setEnabled(form_.nameEditable());
  const std::optional<TemplateChoice>& chosen = form_.chosenTemplate();
  templateTitle_->setText(chosen ? toQt(chosen->title) : QString());
  folder_->setText(pathToQt(form_.folder));
  namedFolder_->setChecked(form_.namedFolder);
  // The summary is rebuilt only on the confirm page, from the values the form holds now.
  if (form_.page() == WizardPage::Confirm) showMarkedText(summary_, form_.summary());
  helpLine_->setText(toQt(form_.complaint()));
}

// Either every field is written or none is. When the name or folder cannot be converted, the form
// keeps its old values and the help line shows the complaint.
bool CreationWizardWindow::storeControls() {
  const std::optional<FCString> name = fromQt(name_->text());
  const QString folderText = folder_->text().trimmed();
  // A blank folder field becomes an empty path directly rather than going through folderFromQt.
  const std::optional<FCString> folder =
      folderText.isEmpty() ? std::optional<FCString>(FCString()) : folderFromQt(folderText);
  if (!name || !folder) {
    helpLine_->setText(QString::fromUtf8(kUnstorableText));
    return false;
  }
  form_.saveFirst = saveFirst_->isChecked();
  form_.name = *name;
  form_.useTemplate = useTemplate_->isChecked();
  form_.folder = *folder;
  form_.namedFolder = namedFolder_->isChecked();
  return true;
}

// When the controls cannot be stored, the wizard beeps and stays on the page without asking the
// form to move.
void CreationWizardWindow::goNext() {
  if (!storeControls()) {
    QApplication::beep();
    return;
  }
  // The page is remembered so that a refused step can be told apart from a move.
  const WizardPage shown = form_.page();
  form_.next();
  if (form_.state() == WizardState::Confirmed) {
    accept();
    return;
  }
  showForm();
  // The beep comes only when next() stayed on the same page, the form reports a beep, and there is
  // a complaint to read.
  if (form_.page() == shown && form_.beeped() && !form_.complaint().empty()) QApplication::beep();
}

void CreationWizardWindow::goBack() {
  (void)storeControls();  // what cannot be stored stays as the form last held it
  form_.back();
  // When back() leaves the form Cancelled, the dialog closes as a rejection.
  if (form_.state() == WizardState::Cancelled) {
    QDialog::reject();
    return;
  }
  showForm();
}

void CreationWizardWindow::cancelWizard() {
  form_.cancel();
  // QDialog::reject is called directly, because this class's reject() comes back here and would
  // loop.
  QDialog::reject();
}

// Escape and the window's close button reach reject(). They pass through cancelWizard so that the
// form records the cancel too.
void CreationWizardWindow::reject() { cancelWizard(); }

void CreationWizardWindow::pickFolder() {
  // A folder text that cannot be converted starts the chooser with an empty folder.
  const std::optional<FCString> start = folderFromQt(folder_->text().trimmed());
  const FCString prompt = fromQt(QString::fromUtf8(kFolderLabel)).value_or(FCString());
  const std::optional<FCString> chosen = ui_.pickFolder(prompt, start.value_or(FCString()));
  // A cancelled chooser leaves the field as it was; the form is updated only by the next store.
  if (chosen) folder_->setText(pathToQt(*chosen));
}

void CreationWizardWindow::pickTemplate() {
  if (!templatePicker_) return;
  const std::optional<TemplateChoice> chosen = templatePicker_();
  if (!chosen) return;
  // Controls are stored before the form changes so that showForm does not overwrite what was
  // typed. When storing fails, the chosen template is dropped.
  if (!storeControls()) return;
  form_.chooseTemplate(chosen);
  showForm();
}

WizardResult runCreationWizard(ProjectSession& session, CreationServices& services, UiServices& ui,
                               std::function<bool()> saveCurrent, QWidget* parent) {
  CreationWizardForm form(ui);
  form.saveCurrent = std::move(saveCurrent);
  const LoomerProject& settings = session.settings();
  // The form starts from the open project's name and folder and whether it is modified.
  form.load(OpenProject{settings.name, settings.folder, session.modified()});
  // Templates are offered once a template chooser exists; until then none is picked.
  CreationWizardWindow window(form, ui, {}, parent);
  // Any ending other than Confirmed returns Cancelled, and nothing is created.
  if (!window.run()) return WizardResult::Cancelled;
  return createFromWizard(form, session, services);
}

}  // namespace yumetsu
