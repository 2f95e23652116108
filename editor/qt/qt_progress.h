#pragma once
// QtProgress: the Progress port as a progress dialog, shown from begin() until end(). Its
// cancel button makes every later step() return false. Each step() lets the event loop run,
// so the window repaints and its cancel button answers while the job works.

#include <QPointer>
#include <cstdint>
#include <memory>

#include "core/progress.h"

class QProgressDialog;
class QWidget;

namespace yumetsu {

class QtProgress final : public Progress {
public:
  explicit QtProgress(QWidget* parent = nullptr);
  ~QtProgress() override;

  // The window the dialog is modal to; null: none. Takes effect at the next begin.
  void setParentWidget(QWidget* parent) { parent_ = parent; }
  // The open dialog, null between end() and the next begin.
  QProgressDialog* dialog() const { return dialog_.get(); }

  // Title and label caption.
  void begin(const FCString& caption, int64_t total) override;
  // Title window.title; the label is the heading over the text, the text later replaced by
  // each step's detail.
  void beginWindow(const ProgressWindow& window, int64_t total) override;
  bool step(int64_t done, const FCString& detail) override;
  void end() override;

private:
  void showLabel(const FCString& text);

  QPointer<QWidget> parent_;
  std::unique_ptr<QProgressDialog> dialog_;
  FCString heading_;
  int shift_ = 0;  // totals beyond the dialog's int range are shown scaled by 2^shift_
};

}  // namespace yumetsu
