/*
 * Implements the update run's UI port on Qt dialogs. Questions, information boxes and the folder
 * browser open as modal dialogs over the attached update dialog, or with no parent when none is
 * attached. Status and log text go to that dialog only while it is attached. runWithDialogs builds
 * the UI and the run, stops when prepare does not reach Waiting, and attaches the dialog only for
 * the span of its exec.
 */
#include "patchfiles/qt/qt_update_ui.h"

#include <QFileDialog>

#include "core/native_path.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/qt/information_box.h"
#include "patchfiles/qt/qt_text.h"
#include "patchfiles/qt/question_dialog.h"
#include "patchfiles/qt/update_dialog.h"
#include "patchfiles/update_run.h"
#include "patchfiles_texts.h"

namespace patchfiles {

QtUpdateUi::QtUpdateUi(Launcher& launcher, FCString versionLine)
    : launcher_(launcher), versionLine_(std::move(versionLine)) {}

QWidget* QtUpdateUi::parentWidget() const { return dialog_; }

// The information box gets this UI's ask as its question callback, so its site question opens as a
// QuestionDialog over the same parent.
void QtUpdateUi::inform(const FCString& title, const FCString& text, const SiteLink& site) {
  InformationBox box(
      title, text, site, versionLine_,
      [this](const FCString& t, const FCString& q) { return ask(t, q); }, launcher_,
      parentWidget());
  box.exec();
}

bool QtUpdateUi::ask(const FCString& title, const FCString& text) {
  return QuestionDialog::ask(title, text, parentWidget());
}

std::optional<FCString> QtUpdateUi::chooseFolder(const FCString& prompt,
                                                 const FCString& startFolder) {
  // When the start folder gives no native path, the start is an empty string and the browser opens
  // at its own default folder.
  NativePath start = toNativePath(startFolder);
  QString chosen = QFileDialog::getExistingDirectory(
      parentWidget(), toQt(prompt), start ? QString::fromStdString(start.path) : QString());
  // An empty result means the browser was cancelled, which is reported as no folder.
  if (chosen.isEmpty()) return std::nullopt;
  return folderFromQt(chosen);
}

void QtUpdateUi::setStatus(const FCString& text) {
  // Before attach, or after attach(nullptr), the text is dropped.
  if (dialog_) dialog_->setStatus(text);
}

void QtUpdateUi::appendLog(const FCString& text) {
  if (dialog_) dialog_->appendLog(text);
}

int runWithDialogs(const UpdateSettings& settings, KeyStore& keys, Launcher& launcher,
                   const FCString& versionLine) {
  QtUpdateUi ui(launcher, versionLine);
  UpdateRun run(settings, ui, keys, launcher);
  // Any phase other than Waiting after prepare ends the program at once, still returning 0.
  if (run.prepare() != RunPhase::Waiting) return 0;
  UpdateDialog dialog(run, [&] {
    ui.inform(FCString(patchfiles_texts::kAboutTitle), FCString(patchfiles_texts::kAboutText),
              run.site());
  });
  ui.attach(&dialog);
  dialog.exec();
  // Detaching before the dialog goes out of scope leaves the UI with no pointer to it, so later
  // status and log calls are dropped.
  ui.attach(nullptr);
  return 0;
}

}  // namespace patchfiles
