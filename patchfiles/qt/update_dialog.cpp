/*
 * A Qt dialog that drives an UpdateRun. OK, cancel and the window's close are passed to the run,
 * and after each step the buttons follow the run's okEnabled and cancelEnabled. The run reports
 * back through setStatus and appendLog, which pump pending events so the text repaints while the
 * update works inside the OK click. The dialog closes itself once the run's phase becomes Closed.
 */
#include "patchfiles/qt/update_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "patchfiles/framework_names.h"
#include "patchfiles/qt/qt_text.h"
#include "patchfiles_texts.h"

namespace patchfiles {

UpdateDialog::UpdateDialog(UpdateRun& run, std::function<void()> about, QWidget* parent)
    : QDialog(parent), run_(run), about_(std::move(about)) {
  setWindowTitle(toQt(patchfiles_texts::kDialogCaption));
  // The first status text is the run's current one.
  status_ = new QLabel(toQt(run.status()), this);
  status_->setObjectName("status");
  status_->setTextFormat(Qt::PlainText);
  log_ = new QPlainTextEdit(this);
  log_->setObjectName("log");
  log_->setReadOnly(true);
  ok_ = new QPushButton(toQt(patchfiles_texts::kOkButton), this);
  ok_->setObjectName("okButton");
  ok_->setDefault(true);
  cancel_ = new QPushButton(toQt(patchfiles_texts::kCancelButton), this);
  cancel_->setObjectName("cancelButton");
  auto* aboutButton = new QPushButton(toQt(patchfiles_texts::kAboutButton), this);
  aboutButton->setObjectName("aboutButton");
  connect(ok_, &QPushButton::clicked, this, [this] { pressOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { pressCancel(); });
  connect(aboutButton, &QPushButton::clicked, this, [this] {
    if (about_) about_();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(aboutButton);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(log_);
  layout->addLayout(buttons);
  resize(520, 320);
  showButtons();
}

void UpdateDialog::setStatus(const FCString& text) {
  status_->setText(toQt(text));
  // User input is left out of the pumped events, so a click cannot re-enter the run while it is
  // still working inside pressOk.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void UpdateDialog::appendLog(const FCString& text) {
  log_->appendPlainText(toQt(text));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void UpdateDialog::showButtons() {
  ok_->setEnabled(run_.okEnabled());
  cancel_->setEnabled(run_.cancelEnabled());
}

void UpdateDialog::pressOk() {
  // Before a Waiting run starts, both buttons are disabled so they stay off while run_.pressOk
  // does the update.
  if (run_.phase() == RunPhase::Waiting) {
    ok_->setEnabled(false);
    cancel_->setEnabled(false);
  }
  run_.pressOk();
  // Afterwards the run decides the buttons; in the tests a Finished run leaves OK on and cancel
  // off.
  showButtons();
  // The OK pressed after the update moves the run to Closed, which accepts the dialog.
  if (run_.phase() == RunPhase::Closed) accept();
}

void UpdateDialog::pressCancel() {
  run_.pressCancel();
  // This calls the base reject, not this class's override, because the run has already handled the
  // cancel.
  if (run_.phase() == RunPhase::Closed) QDialog::reject();
}

void UpdateDialog::reject() {
  // The close button or Escape is ignored while Running; otherwise the run is closed before the
  // dialog is rejected.
  if (run_.phase() == RunPhase::Running) return;
  run_.close();
  QDialog::reject();
}

}  // namespace patchfiles
