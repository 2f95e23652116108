/*
 * Drives one QProgressDialog per begin/end pair: beginWindow creates and shows it, step updates
 * its label and value and reports cancel, and end destroys it. Totals too large for int are scaled
 * down by a shift chosen in beginWindow. The same shift is applied to every step's done.
 */
#include "editor/qt/qt_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <limits>

#include "editor/qt/qt_text.h"

namespace yumetsu {

QtProgress::QtProgress(QWidget* parent) : parent_(parent) {}

QtProgress::~QtProgress() = default;

void QtProgress::begin(const FCString& caption, int64_t total) {
  beginWindow({caption, FCString(), caption}, total);
}

void QtProgress::beginWindow(const ProgressWindow& window, int64_t total) {
  dialog_ = std::make_unique<QProgressDialog>(parent_);
  dialog_->setWindowModality(Qt::WindowModal);
  // With autoClose and autoReset off, reaching the maximum neither hides nor resets the dialog;
  // only end() removes it.
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setCancelButtonText(QStringLiteral("キャンセル"));
  dialog_->setWindowTitle(toQt(window.title));
  heading_ = window.heading;
  showLabel(window.text);
  shift_ = 0;
  while (total >> shift_ > std::numeric_limits<int>::max()) ++shift_;
  dialog_->setRange(0, static_cast<int>(total >> shift_));
  dialog_->setValue(0);
  dialog_->show();
  QCoreApplication::processEvents();
}

bool QtProgress::step(int64_t done, const FCString& detail) {
  // Before begin or after end there is no dialog to cancel, so the job goes on.
  if (!dialog_) return true;
  if (dialog_->wasCanceled()) return false;
  showLabel(detail);
  dialog_->setValue(static_cast<int>(std::min<int64_t>(done >> shift_, dialog_->maximum())));
  QCoreApplication::processEvents();
  // Cancel is checked again because the click can arrive during processEvents.
  return !dialog_->wasCanceled();
}

void QtProgress::end() { dialog_.reset(); }

void QtProgress::showLabel(const FCString& text) {
  dialog_->setLabelText(heading_.empty() ? toQt(text)
                                         : toQt(heading_) + QLatin1Char('\n') + toQt(text));
}

}  // namespace yumetsu
