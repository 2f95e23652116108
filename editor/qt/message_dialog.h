#pragma once
// MessageDialog: the window of a MessageBoxForm. The title, the styled runs in a read-only rich
// text box (colour, bold, italic, underline), one button per form button. A click on a web
// address of the text goes through MessageBoxForm::clickAt; exec() returns the pressed
// button's answer. Closing the window answers as its last button (OK, No or Cancel).
// Sizes are the form's dialog units, reckoned from the dialog font's average character.

#include <QDialog>

#include "core/fc_string.h"
#include "editor/model/message_box_form.h"

class QTextBrowser;
class QUrl;

namespace yumetsu {

class UiServices;

class MessageDialog : public QDialog {
  Q_OBJECT

public:
  // helpFolder: the stored path of the help folder; ui opens what a click on an address asks
  // for and must outlive the dialog.
  MessageDialog(MessageBoxForm form, FCString helpFolder, UiServices& ui,
                QWidget* parent = nullptr);

  // Shows the dialog modally; the answer of the pressed button.
  int ask() { return exec(); }

  QTextBrowser* textBox() const { return text_; }

  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fillText();
  void openAddress(const QUrl& link);

  MessageBoxForm form_;
  FCString helpFolder_;
  UiServices& ui_;
  QTextBrowser* text_ = nullptr;
};

}  // namespace yumetsu
