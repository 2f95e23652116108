/*
 * Builds the information dialog, stacking the version line, the site caption and button, the
 * read-only text and a default OK button, with OK pushed right by a stretch. The site button is
 * enabled only when the SiteLink allows it, and clicking it calls openSite.
 */
#include "patchfiles/qt/information_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "patchfiles/framework_names.h"
#include "patchfiles/qt/qt_text.h"
#include "patchfiles_texts.h"

namespace patchfiles {

InformationBox::InformationBox(const FCString& title, const FCString& text, const SiteLink& site,
                               const FCString& versionLine, AskFunction ask, Launcher& launcher,
                               QWidget* parent)
    : QDialog(parent), site_(site), ask_(std::move(ask)), launcher_(launcher) {
  setWindowTitle(toQt(title));
  // Every widget is created with this dialog as its parent, and Qt deletes children together with
  // their parent.
  auto* version = new QLabel(toQt(versionLine), this);
  version->setObjectName("versionLine");
  auto* caption = new QLabel(toQt(patchfiles_texts::kSiteCaption), this);
  caption->setObjectName("siteCaption");
  auto* siteButton = new QPushButton(toQt(site.buttonLabel()), this);
  siteButton->setObjectName("siteButton");
  siteButton->setEnabled(site.enabled());
  auto* area = new QPlainTextEdit(toQt(text), this);
  area->setObjectName("text");
  area->setReadOnly(true);
  auto* ok = new QPushButton(toQt(patchfiles_texts::kOkButton), this);
  ok->setObjectName("okButton");
  ok->setDefault(true);
  connect(siteButton, &QPushButton::clicked, this, [this] { openSite(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(version);
  layout->addWidget(caption);
  layout->addWidget(siteButton);
  layout->addWidget(area);
  layout->addLayout(buttons);
  // Only the starting size; the layout still governs where the widgets go.
  resize(460, 300);
}

void InformationBox::openSite() {
  // Does nothing for a disabled link; otherwise the address goes to the launcher only when the
  // question is answered yes.
  if (!site_.enabled()) return;
  if (ask_(site_.questionTitle(), site_.questionText())) launcher_.openAddress(site_.address);
}

}  // namespace patchfiles
