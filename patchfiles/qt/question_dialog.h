#pragma once
// The yes/no question: the question's title as caption, its text, "はい" and "いいえ".

#include <QDialog>

#include "core/fc_string.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {

class QuestionDialog : public QDialog {
public:
  QuestionDialog(const FCString& title, const FCString& text, QWidget* parent = nullptr);

  // Shows the question and waits; true for "はい".
  static bool ask(const FCString& title, const FCString& text, QWidget* parent = nullptr);
};

}  // namespace patchfiles
