#pragma once
// UpdateRun: one run of the update utility as a state machine over UpdateUi.
//
//   Reading ──prepare()──▶ Waiting ──pressOk()──▶ Running ──▶ Finished ──pressOk()/close()──▶
//   Closed
//      └──────────────────▶ Refused (no script, no install folder, newer version installed,
//                                     the installed version cannot be read)
//   Waiting ──pressCancel()/close()──▶ Closed (nothing changed)
//
// prepare() reads "patchFiles.dat" in the patch folder line by line up to its "D" line,
// finding the install folder as soon as the "I" line is read, and refuses with an information
// box when the script is missing, the install folder is not found or not specified, or the
// installed version is not older than the script's "V". The first OK runs the operations and
// shows the final texts; closing after a run without failures writes the new version. A
// refused or cancelled run writes nothing, the version store included.

#include <string>
#include <vector>

#include "core/fc_string.h"
#include "core/key_store.h"
#include "core/launcher.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/operation_runner.h"
#include "patchfiles/script_header.h"
#include "patchfiles/site_link.h"
#include "patchfiles/update_ui.h"

namespace patchfiles {

enum class RunPhase { Reading, Refused, Waiting, Running, Finished, Closed };

enum class RunOutcome {
  Pending,            // not closed yet
  Refused,            // an information box ended the run
  Cancelled,          // closed before the run
  Failed,             // the run had failures (or nothing to run); the version is not written
  Updated,            // the run had no failures and the version (if any) was written
  VersionNotWritten,  // the run had no failures but the version store could not be written
};

struct UpdateSettings {
  FCString patchFolder;  // the folder of the script and the new files
  ExecPermission exec = ExecPermission::AskFirst;
  SiteLink defaultSite;  // when the script names no site
  // Asks the file layer's retry boxes (a version store file that cannot be read); the default
  // prompter when null.
  Prompter* filePrompter = nullptr;
};

class UpdateRun {
public:
  UpdateRun(UpdateSettings settings, UpdateUi& ui, KeyStore& keys, Launcher& launcher);

  // Reading → Waiting or Refused.
  RunPhase prepare();
  // Waiting: runs the operations (→ Finished). Finished: closes (→ Closed).
  void pressOk();
  // Waiting: closes without changing anything. Ignored in the other phases.
  void pressCancel();
  // The dialog was closed by other means: as cancel while waiting, as OK when finished.
  void close();

  RunPhase phase() const { return phase_; }
  RunOutcome outcome() const { return outcome_; }
  bool okEnabled() const { return phase_ == RunPhase::Waiting || phase_ == RunPhase::Finished; }
  bool cancelEnabled() const { return phase_ == RunPhase::Waiting; }

  const FCString& status() const { return status_; }
  const FCString& title() const { return title_; }
  const FCString& installFolder() const { return installFolder_; }
  int failures() const { return failures_; }
  // The site of the information boxes (the script's, once its "S" lines were read).
  SiteLink site() const;

private:
  void refuse(const char* title, const FCString& text);
  void refuse(const FCString& title, const FCString& text);
  Prompter& filePrompter() const;
  // A text of the table with "%1" replaced by the title.
  FCString withTitle(const char* text) const;
  // The title + "の" opening of the refusal texts.
  FCString titlePrefix() const;
  void setStatus(const FCString& text);
  void runOperations();
  void finish(bool failed);

  UpdateSettings settings_;
  UpdateUi& ui_;
  KeyStore& keys_;
  Launcher& launcher_;

  RunPhase phase_ = RunPhase::Reading;
  RunOutcome outcome_ = RunOutcome::Pending;
  std::vector<std::string> lines_;
  ScriptHeader header_;
  FCString title_;
  FCString installFolder_;
  FCString status_;
  int failures_ = 0;
  bool failed_ = false;
};

}  // namespace patchfiles
