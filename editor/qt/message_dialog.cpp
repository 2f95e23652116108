/*
 * Shows a MessageBoxForm as a dialog. Styled runs go into a read-only text browser, and each
 * detected address becomes an anchor whose href carries its byte offset. Each form button ends the
 * dialog with its answer. A click on an anchor is parsed back into that offset and handed to the
 * form with the help folder and the UI services. Sizes come from the form's dialog-unit constants,
 * converted through the dialog font.
 */
#include "editor/qt/message_dialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "editor/model/ui_services.h"
#include "editor/qt/qt_text.h"
#include "editor/qt/text_format.h"

namespace yumetsu {

namespace {

// Dialog units: a quarter of the average character width, an eighth of the font height.
QSize dialogUnits(const QFontMetrics& metrics, int width, int height) {
  static const QString kAlphabet =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The 52 letters over 26 give twice the average width; +1 then /2 rounds it. A 364 px alphabet
  // gives (14 + 1) / 2 = 7, so 100 units wide become 100 * 7 / 4 = 175 px.
  const int averageWidth = (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
  return {width * averageWidth / 4, height * metrics.height() / 8};
}

// The anchor of an address names the address's first byte in the shown text.
QString anchorFor(const DetectedAddress& address) {
  // An address beginning at byte 12 gets "#12", which openAddress reads back as 12.
  return QStringLiteral("#%1").arg(address.begin);
}

}  // namespace

MessageDialog::MessageDialog(MessageBoxForm form, FCString helpFolder, UiServices& ui,
                             QWidget* parent)
    : QDialog(parent), form_(std::move(form)), helpFolder_(std::move(helpFolder)), ui_(ui) {
  setWindowTitle(toQt(form_.title()));
  setFont(QFont(toQt(MessageBoxForm::fontFace()), MessageBoxForm::kFontSize));

  text_ = new QTextBrowser(this);
  text_->setObjectName(QStringLiteral("text"));
  // The browser follows no link itself; anchorClicked reaches openAddress only.
  text_->setOpenLinks(false);
  text_->setOpenExternalLinks(false);
  text_->installEventFilter(this);
  connect(text_, &QTextBrowser::anchorClicked, this, &MessageDialog::openAddress);
  fillText();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (const MessageBoxButton& button : form_.buttons()) {
    auto* push = new QPushButton(toQt(button.label), this);
    push->setObjectName(QStringLiteral("button%1").arg(button.answer));
    const int answer = button.answer;
    // done(answer) makes exec(), and so ask(), return this button's answer.
    connect(push, &QPushButton::clicked, this, [this, answer] { done(answer); });
    buttons->addWidget(push);
  }
  buttons->addStretch();
  // The first push button found among the children becomes the default button.
  if (auto* first = findChild<QPushButton*>()) first->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);

  const QFontMetrics metrics(font());
  text_->setMinimumSize(
      dialogUnits(metrics, MessageBoxForm::kTextBoxWidth, MessageBoxForm::kTextBoxHeight));
  // The window starts at the form's dialog size, widened wherever the layout needs more.
  resize(dialogUnits(metrics, MessageBoxForm::kDialogWidth, MessageBoxForm::kDialogHeight)
             .expandedTo(sizeHint()));
}

void MessageDialog::fillText() {
  const std::vector<DetectedAddress>& addresses = form_.addresses();
  QTextCursor cursor(text_->document());
  // Counts bytes of all earlier runs, so positions compare directly with the addresses' begin and
  // end.
  int offset = 0;  // of the run in the shown text
  for (const StyledRun& run : form_.runs()) {
    const std::string_view bytes = run.text.view();
    const QTextCharFormat style = textFormatOf(run.style);
    // Split the run where an address begins or ends, so each piece is plain or one address.
    size_t piece = 0;
    while (piece < bytes.size()) {
      const int at = offset + static_cast<int>(piece);
      int pieceEnd = offset + static_cast<int>(bytes.size());
      const DetectedAddress* inside = nullptr;
      // The piece ends at the nearest address boundary after at, or at the run's end. A 20-byte
      // run with an address over 5–12 gives plain 0–5, anchor 5–12, plain 12–20.
      for (const DetectedAddress& address : addresses) {
        if (address.begin <= at && at < address.end) inside = &address;
        if (address.begin > at) pieceEnd = std::min(pieceEnd, address.begin);
        if (address.end > at) pieceEnd = std::min(pieceEnd, address.end);
      }
      QTextCharFormat format = style;
      if (inside) {
        format.setAnchor(true);
        format.setAnchorHref(anchorFor(*inside));
        format.setFontUnderline(true);
      }
      const size_t length = static_cast<size_t>(pieceEnd - at);
      // Carriage returns are dropped only from the shown text; the byte offsets still count them.
      cursor.insertText(toQt(bytes.substr(piece, length)).remove(QLatin1Char('\r')), format);
      piece += length;
    }
    offset += static_cast<int>(bytes.size());
  }
  text_->moveCursor(QTextCursor::Start);
}

void MessageDialog::openAddress(const QUrl& link) {
  bool isOffset = false;
  // A fragment that is not a number is ignored.
  const int offset = link.fragment().toInt(&isOffset);
  if (isOffset) form_.clickAt(offset, helpFolder_, ui_);
}

void MessageDialog::reject() {
  const std::vector<MessageBoxButton>& buttons = form_.buttons();
  // Escape or closing answers as the last button, or with kAnswerOk when there are no buttons.
  done(buttons.empty() ? kAnswerOk : buttons.back().answer);
}

bool MessageDialog::eventFilter(QObject* watched, QEvent* event) {
  // The first focus puts the caret at the end of the text (what the form asks for).
  if (watched == text_ && event->type() == QEvent::FocusIn && form_.caretOnFocus())
    text_->moveCursor(QTextCursor::End);
  // Every event is passed on; the filter only moves the caret.
  return QDialog::eventFilter(watched, event);
}

}  // namespace yumetsu
