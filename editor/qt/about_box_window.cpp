/*
 * Builds the about box from an AboutBoxForm, which it keeps: a title, a centred version line, a
 * read-only description box sized to a fixed number of lines, a link button wired to the form, and
 * a default OK button that closes the dialog.
 */
#include "editor/qt/about_box_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "editor/qt/qt_text.h"

namespace yumetsu {

namespace {

// The description box is sized for this many lines plus one line of margin. With a line spacing of
// 16 pixels it is 64 pixels high, and longer text scrolls.
constexpr int kDescriptionLines = 3;

}  // namespace

AboutBoxWindow::AboutBoxWindow(AboutBoxForm form, UiServices& ui, QWidget* parent)
    : QDialog(parent), form_(std::move(form)) {
  setObjectName(QStringLiteral("aboutBox"));
  setWindowTitle(toQt(form_.title));
  auto* layout = new QVBoxLayout(this);

  auto* version = new QLabel(toQt(form_.versionLine), this);
  version->setObjectName(QStringLiteral("versionLine"));
  version->setAlignment(Qt::AlignCenter);
  layout->addWidget(version);

  auto* description = new QTextBrowser(this);
  description->setObjectName(QStringLiteral("description"));
  description->setPlainText(toQt(form_.description));
  description->setFixedHeight(description->fontMetrics().lineSpacing() * (kDescriptionLines + 1));
  layout->addWidget(description);

  auto* link = new QPushButton(toQt(form_.linkLabel), this);
  link->setObjectName(QStringLiteral("link"));
  // The enabled state is read once here; the button does not follow later changes to the form.
  link->setEnabled(form_.linkEnabled());
  // ui is captured by reference and used on each click. This is why it must outlive the window.
  connect(link, &QPushButton::clicked, this, [this, &ui] { form_.openAddress(ui); });
  layout->addWidget(link);

  auto* buttons = new QDialogButtonBox(this);
  // As the default button, OK is pressed by the Enter key.
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

}  // namespace yumetsu
