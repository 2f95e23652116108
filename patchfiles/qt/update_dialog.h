#pragma once
// The update dialog ("patchFiles"): the status line, the log area, "OK", "ｷｬﾝｾﾙ" and "about",
// bound to an UpdateRun. The first OK runs the update with OK and cancel disabled; the next OK
// closes. Closing the window while waiting is a cancel; while running it is ignored.

#include <QDialog>

#include <functional>

#include "core/fc_string.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/update_run.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace patchfiles {

class UpdateDialog : public QDialog {
public:
  // about shows the about box.
  UpdateDialog(UpdateRun& run, std::function<void()> about, QWidget* parent = nullptr);

  void setStatus(const FCString& text);
  void appendLog(const FCString& text);

  void reject() override;  // the window's close button and Escape

private:
  void pressOk();
  void pressCancel();
  void showButtons();

  UpdateRun& run_;
  std::function<void()> about_;
  QLabel* status_;
  QPlainTextEdit* log_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace patchfiles
