#pragma once
// The start dialog's window: the four choices as buttons, without caption, over the main
// window. It cannot be dismissed but by a choice (Escape does nothing).

#include <QDialog>

#include "editor/model/start_dialog.h"

namespace yumetsu {

class StartDialogWindow : public QDialog {
  Q_OBJECT

public:
  explicit StartDialogWindow(QWidget* parent = nullptr);

  // Shows the window modally; the choice pressed.
  StartChoice choose();

  void reject() override {}

private:
  StartChoice chosen_ = StartChoice::Exit;
};

}  // namespace yumetsu
