#pragma once
// The information box: the box's title as caption, the version line, the site button under
// its caption, the text and "OK". The site button asks before it opens its address and is
// disabled when there is no http or https address.

#include <QDialog>

#include <functional>

#include "core/fc_string.h"
#include "core/launcher.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/site_link.h"

namespace patchfiles {

// Asks a yes/no question (title, text); true for yes.
using AskFunction = std::function<bool(const FCString&, const FCString&)>;

class InformationBox : public QDialog {
public:
  InformationBox(const FCString& title, const FCString& text, const SiteLink& site,
                 const FCString& versionLine, AskFunction ask, Launcher& launcher,
                 QWidget* parent = nullptr);

private:
  void openSite();

  SiteLink site_;
  AskFunction ask_;
  Launcher& launcher_;
};

}  // namespace patchfiles
