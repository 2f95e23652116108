/*
 * Builds the short creation dialog and runs it for a ShortCreationForm. edit loads the form into
 * the controls and execs the dialog. The overridden accept converts the typed texts to CP932 and
 * keeps the dialog open on failure. Otherwise it stores them in storedFolder_ and storedName_,
 * which edit copies into the form after OK. An event filter on the two line edits switches the
 * help line to the form's help for the focused field.
 */
#include "editor/qt/short_creation_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "editor/model/ui_services.h"
#include "editor/qt/qt_text.h"

namespace yumetsu {

namespace {

// The window's own words (UTF-8); the help texts are the form's.
constexpr const char* kTitle = "新規作成";
constexpr const char* kFolderLabel = "フォルダ";
constexpr const char* kNameLabel = "プロジェクト名";
constexpr const char* kPickLabel = "参照...";
constexpr const char* kNamedFolderLabel = "プロジェクト名のフォルダを追加する";
constexpr const char* kCancelLabel = "キャンセル";
constexpr const char* kUnstorableText = "使用できない文字が含まれています。";

}  // namespace

ShortCreationWindow::ShortCreationWindow(UiServices& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
  setObjectName(QStringLiteral("shortCreation"));
  setWindowTitle(QString::fromUtf8(kTitle));

  folder_ = new QLineEdit(this);
  folder_->setObjectName(QStringLiteral("folder"));
  // The window watches this box's events, so eventFilter can show its help when it gets focus.
  folder_->installEventFilter(this);
  auto* pick = new QPushButton(QString::fromUtf8(kPickLabel), this);
  pick->setObjectName(QStringLiteral("pickFolder"));
  connect(pick, &QPushButton::clicked, this, &ShortCreationWindow::pickFolder);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(pick);

  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("name"));
  name_->installEventFilter(this);
  namedFolder_ = new QCheckBox(QString::fromUtf8(kNamedFolderLabel), this);
  namedFolder_->setObjectName(QStringLiteral("namedFolder"));

  auto* fields = new QFormLayout;
  fields->addRow(QString::fromUtf8(kFolderLabel), folderRow);
  fields->addRow(QString::fromUtf8(kNameLabel), name_);
  // The empty label puts the check box under the fields, in the field column.
  fields->addRow(QString(), namedFolder_);

  helpLine_ = new QLabel(this);
  helpLine_->setObjectName(QStringLiteral("helpLine"));
  helpLine_->setWordWrap(true);
  helpLine_->setMinimumHeight(helpLine_->fontMetrics().height() * 3);
  helpLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  QPushButton* cancel =
      buttons->addButton(QString::fromUtf8(kCancelLabel), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancel"));
  // accept is virtual, so this signal reaches the override below and its checks.
  connect(buttons, &QDialogButtonBox::accepted, this, &ShortCreationWindow::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ShortCreationWindow::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(helpLine_);
  layout->addWidget(buttons);
  // The window is 520 px wide and as high as the layout asks.
  resize(520, sizeHint().height());
}

bool ShortCreationWindow::edit(ShortCreationForm& form) {
  folder_->setText(pathToQt(form.folder));
  name_->setText(toQt(form.name));
  namedFolder_->setChecked(form.namedFolder);
  // Clearing drops a refusal message left from an earlier exec of this window.
  helpLine_->clear();
  if (exec() != QDialog::Accepted) return false;
  // These come from accept's conversion, not from re-reading the boxes, so they are the texts that
  // passed the check.
  form.folder = storedFolder_;
  form.name = storedName_;
  form.namedFolder = namedFolder_->isChecked();
  return true;
}

void ShortCreationWindow::accept() {
  const QString folderText = folder_->text().trimmed();
  // A blank folder, spaces only, is stored as empty instead of refused; the name is converted
  // untrimmed.
  const std::optional<FCString> folder =
      folderText.isEmpty() ? std::optional<FCString>(FCString()) : folderFromQt(folderText);
  const std::optional<FCString> name = fromQt(name_->text());
  if (!folder || !name) {
    helpLine_->setText(QString::fromUtf8(kUnstorableText));
    // Returning without QDialog::accept keeps the dialog open for correction.
    return;
  }
  storedFolder_ = *folder;
  storedName_ = *name;
  QDialog::accept();
}

bool ShortCreationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == folder_)
      helpLine_->setText(toQt(ShortCreationForm::help(ShortCreationField::Folder)));
    else if (watched == name_)
      helpLine_->setText(toQt(ShortCreationForm::help(ShortCreationField::Name)));
  }
  // The event goes on to the base class's filter; nothing here consumes it.
  return QDialog::eventFilter(watched, event);
}

void ShortCreationWindow::pickFolder() {
  // The label in CP932 is the chooser's prompt, or an empty prompt if it has no CP932 form.
  const FCString prompt = fromQt(QString::fromUtf8(kFolderLabel)).value_or(FCString());
  const std::optional<FCString> start = folderFromQt(folder_->text().trimmed());
  // An unconvertible typed folder starts the chooser from an empty start; a cancelled chooser
  // leaves the box unchanged.
  if (const std::optional<FCString> chosen = ui_.pickFolder(prompt, start.value_or(FCString())))
    folder_->setText(pathToQt(*chosen));
}

FormWindow<ShortCreationForm> shortCreationWindow(UiServices& ui, QWidget* parent) {
  return [&ui, parent](ShortCreationForm& form) {
    // A new window per call, so stored texts never carry over between showings.
    ShortCreationWindow window(ui, parent);
    return window.edit(form);
  };
}

}  // namespace yumetsu
