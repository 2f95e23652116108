#pragma once
// OverwriteDialog: the copy query. It shows the source and the existing destination and asks
// which overwrite rule applies from now on, whether to go on asking, or to stop the copy.
// Closing the window stops the copy.

#include <QDialog>

#include "core/fc_string.h"
#include "core/prompter.h"

class QButtonGroup;
class QCheckBox;

namespace yumetsu {

class OverwriteDialog : public QDialog {
  Q_OBJECT

public:
  OverwriteDialog(const FCString& source, const FCString& destination, QWidget* parent = nullptr);

  // Shows the dialog modally: the chosen rule and "keep asking", or stop.
  CopyQueryAnswer ask();

private:
  QButtonGroup* rules_ = nullptr;
  QCheckBox* keepAsking_ = nullptr;
};

}  // namespace yumetsu
