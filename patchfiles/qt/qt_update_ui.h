#pragma once
// QtUpdateUi: the update run's UI through the Qt dialogs. Status and log lines go to the
// update dialog once it is attached.

#include "core/fc_string.h"
#include "core/launcher.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/update_run.h"
#include "patchfiles/update_ui.h"

class QWidget;

namespace patchfiles {

class UpdateDialog;

class QtUpdateUi final : public UpdateUi {
public:
  // versionLine is shown in every information box.
  QtUpdateUi(Launcher& launcher, FCString versionLine);

  void attach(UpdateDialog* dialog) { dialog_ = dialog; }

  void inform(const FCString& title, const FCString& text, const SiteLink& site) override;
  bool ask(const FCString& title, const FCString& text) override;
  std::optional<FCString> chooseFolder(const FCString& prompt,
                                       const FCString& startFolder) override;
  void setStatus(const FCString& text) override;
  void appendLog(const FCString& text) override;

private:
  QWidget* parentWidget() const;

  Launcher& launcher_;
  FCString versionLine_;
  UpdateDialog* dialog_ = nullptr;
};

// The whole program with dialogs over an existing QApplication. Returns 0.
int runWithDialogs(const UpdateSettings& settings, KeyStore& keys, Launcher& launcher,
                   const FCString& versionLine);

}  // namespace patchfiles
