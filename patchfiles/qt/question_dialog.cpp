/*
 * A modal yes/no dialog whose accept or reject result ask turns into a bool.
 */
#include "patchfiles/qt/question_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "patchfiles/framework_names.h"
#include "patchfiles/qt/qt_text.h"
#include "patchfiles_texts.h"

namespace patchfiles {

QuestionDialog::QuestionDialog(const FCString& title, const FCString& text, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(toQt(title));
  auto* label = new QLabel(toQt(text), this);
  label->setObjectName("text");
  // Plain text format keeps the question from being read as rich-text markup.
  label->setTextFormat(Qt::PlainText);
  auto* yes = new QPushButton(toQt(patchfiles_texts::kYesButton), this);
  yes->setObjectName("yesButton");
  // Yes is the default button, so Enter answers yes.
  yes->setDefault(true);
  auto* no = new QPushButton(toQt(patchfiles_texts::kNoButton), this);
  no->setObjectName("noButton");
  connect(yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(no, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(yes);
  buttons->addWidget(no);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(buttons);
}

bool QuestionDialog::ask(const FCString& title, const FCString& text, QWidget* parent) {
  QuestionDialog dialog(title, text, parent);
  // Closing the window or pressing Escape rejects the dialog, which counts as no.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace patchfiles
