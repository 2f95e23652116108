#pragma once
// UpdateUi: everything the update run shows or asks, so that the run works the same behind
// the Qt dialogs, the batch mode and the tests. Texts are CP932.

#include <optional>

#include "core/fc_string.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/site_link.h"

namespace patchfiles {

class UpdateUi {
public:
  virtual ~UpdateUi() = default;
  // The information box; returns when it was closed. site is the site button's link.
  virtual void inform(const FCString& title, const FCString& text, const SiteLink& site) = 0;
  // The yes/no question; true for yes.
  virtual bool ask(const FCString& title, const FCString& text) = 0;
  // The folder browser, opened at startFolder (may be empty or missing); the chosen folder
  // in the framework's form, or nullopt when it was cancelled.
  virtual std::optional<FCString> chooseFolder(const FCString& prompt,
                                               const FCString& startFolder) = 0;
  // The update dialog's status line.
  virtual void setStatus(const FCString& text) = 0;
  // One text for the update dialog's log area (it may hold line breaks).
  virtual void appendLog(const FCString& text) = 0;
};

}  // namespace patchfiles
