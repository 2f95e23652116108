/*
 * Builds a frameless modal dialog with one button per entry of startButtons(), each button given
 * the object name of its StartChoice. A click stores that button's choice in chosen_ and accepts
 * the dialog. choose() resets chosen_ to Exit before running the modal loop, so a run that ends
 * without a click still answers Exit.
 */
#include "editor/qt/start_dialog_window.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "editor/qt/qt_text.h"

namespace yumetsu {

namespace {

constexpr int kButtonWidth = 320;

// The object names tests and the end-to-end test find the buttons by.
const char* buttonName(StartChoice choice) {
  switch (choice) {
    case StartChoice::NewProject: return "startNew";
    case StartChoice::OpenProject: return "startOpen";
    case StartChoice::OpenLatest: return "startLatest";
    case StartChoice::Exit: return "startExit";
  }
  return "";
}

}  // namespace

StartDialogWindow::StartDialogWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("startDialog");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(8);
  for (const StartButton& entry : startButtons()) {
    auto* button = new QPushButton(toQt(entry.label), this);
    button->setObjectName(buttonName(entry.choice));
    button->setMinimumWidth(kButtonWidth);
    // Half again the button's natural height, in integer arithmetic: a size hint of 30 gives 45,
    // and one of 25 gives 37.
    button->setMinimumHeight(button->sizeHint().height() * 3 / 2);
    // Copied into a local so the lambda captures the value itself rather than the loop variable.
    const StartChoice choice = entry.choice;
    connect(button, &QPushButton::clicked, this, [this, choice] {
      chosen_ = choice;
      accept();
    });
    layout->addWidget(button);
  }
}

StartChoice StartDialogWindow::choose() {
  // Reset on every call, so an earlier run's choice never leaks into a later one.
  chosen_ = StartChoice::Exit;
  exec();
  return chosen_;
}

}  // namespace yumetsu
