/*
 * Drives one update run. prepare() loads the script from the patch folder and feeds header lines
 * to the header until it ends, searching for the install folder as soon as an install line
 * appears, then compares the installed and offered versions. pressOk() in Waiting runs the
 * operation lines after the header through an OperationRunner, and finish() records whether the
 * run failed. close() in Finished turns that into the outcome and writes the version only after a
 * run without failures that has a "V" line. Every refusal goes through refuse(), which shows one
 * information box and sets both phase and outcome to Refused.
 */
#include "patchfiles/update_run.h"

#include "core/integer_text.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/install_folder.h"
#include "patchfiles/operation_line.h"
#include "patchfiles/script_lines.h"
#include "patchfiles/update_paths.h"
#include "patchfiles/version_store.h"
#include "patchfiles_texts.h"

namespace patchfiles {

UpdateRun::UpdateRun(UpdateSettings settings, UpdateUi& ui, KeyStore& keys, Launcher& launcher)
    : settings_(std::move(settings)), ui_(ui), keys_(keys), launcher_(launcher) {
  // The patch folder text ends in a separator from here on, including where it becomes the install
  // folder because no install line was read.
  settings_.patchFolder = asFolder(settings_.patchFolder.view());
}

SiteLink UpdateRun::site() const {
  return SiteLink::fromScript(header_.siteUrl, header_.siteLabel, settings_.defaultSite);
}

FCString UpdateRun::withTitle(const char* text) const {
  FCString filled(text);
  filled.replaceAll("%1", title_.view());
  return filled;
}

FCString UpdateRun::titlePrefix() const {
  FCString prefix;
  // With no title yet the prefix is empty, so the refusal text starts with its fixed part and has
  // no joining word.
  if (!title_.empty()) {
    prefix.append(title_);
    prefix.append(patchfiles_texts::kTitleJoin);
  }
  return prefix;
}

void UpdateRun::refuse(const char* title, const FCString& text) { refuse(FCString(title), text); }

void UpdateRun::refuse(const FCString& title, const FCString& text) {
  ui_.inform(title, text, site());
  phase_ = RunPhase::Refused;
  outcome_ = RunOutcome::Refused;
}

Prompter& UpdateRun::filePrompter() const {
  return settings_.filePrompter ? *settings_.filePrompter : defaultPrompter();
}

void UpdateRun::setStatus(const FCString& text) {
  status_ = text;
  ui_.setStatus(text);
}

RunPhase UpdateRun::prepare() {
  // Only the first call does any work; later calls return the current phase unchanged.
  if (phase_ != RunPhase::Reading) return phase_;
  FCString script = joinedText(settings_.patchFolder, patchfiles_texts::kScriptFileName);
  FCString bytes;
  // A folder bearing the script's name counts as a missing script, the same as a file that fails
  // to load.
  if (isExistingFolder(script) || !bytes.loadFile(script)) {
    refuse(patchfiles_texts::kNoScriptTitle, FCString(patchfiles_texts::kNoScript));
    return phase_;
  }
  lines_ = scriptLines(bytes.view());

  // The install folder is looked for as soon as its line is read: the texts shown then know
  // only the title read before it.
  size_t i = 0;
  for (; i < lines_.size(); ++i) {
    HeaderLine line = readHeaderLine(lines_[i]);
    bool more = applyHeaderLine(header_, line);
    // The title is refreshed after every line, so a refusal during the install search can name
    // only a title read on an earlier line.
    title_ = FCString(std::string_view(header_.title));
    // applyHeaderLine returns false at the line that ends the header; the index of that line is
    // kept in i.
    if (!more) break;
    if (line.key != HeaderKey::Install) continue;
    InstallFolder install =
        findInstallFolder(*header_.install, header_.title, settings_.patchFolder, keys_, ui_);
    if (install.result == InstallSearch::NotFound) {
      FCString text = titlePrefix();
      text.append(patchfiles_texts::kNotFound);
      refuse(patchfiles_texts::kNotFoundTitle, text);
      return phase_;
    }
    if (install.result == InstallSearch::NotSpecified) {
      FCString text = titlePrefix();
      text.append(patchfiles_texts::kNotSpecified);
      refuse(patchfiles_texts::kNotSpecifiedTitle, text);
      return phase_;
    }
    installFolder_ = install.folder;
  }
  // With lines "T=Game", "I=…", "D", "a.dll;a.dll" the loop breaks at i = 2, so operations start
  // at 3. A header that never ends leaves no operation lines at all.
  header_.operationsStart = header_.ended ? i + 1 : lines_.size();
  // A script without an "I" line updates the patch folder itself, as an unknown type does.
  if (installFolder_.empty()) installFolder_ = settings_.patchFolder;

  if (header_.version) {
    int32_t installed = 0;
    try {
      // A Diagnostic from the store is turned into a refusal, with its context as the title and
      // its message as the text.
      installed = readInstalledVersion(header_.store, installFolder_, keys_, filePrompter());
    } catch (const Diagnostic& unreadable) {
      // Without the installed version a downgrade cannot be ruled out.
      refuse(unreadable.context(), unreadable.message());
      return phase_;
    }
    int32_t offered = readInteger32(*header_.version);
    // Equal versions also refuse: installed 5 against offered 5 is shown as already newer.
    if (installed >= offered) {
      FCString text(patchfiles_texts::kNewer);
      text.append(patchfiles_texts::kNewerNow);
      text.appendNumber(installed);
      text.append(patchfiles_texts::kNewerUpdate);
      text.appendNumber(offered);
      text.append(patchfiles_texts::kNewerEnd);
      refuse(patchfiles_texts::kNewerTitle, text);
      return phase_;
    }
  }
  setStatus(withTitle(patchfiles_texts::kStatusReady));
  phase_ = RunPhase::Waiting;
  return phase_;
}

void UpdateRun::pressOk() {
  // The operations run inside this call, so the phase goes from Running to Finished before it
  // returns. Other phases ignore OK.
  if (phase_ == RunPhase::Waiting) {
    runOperations();
  } else if (phase_ == RunPhase::Finished) {
    close();
  }
}

void UpdateRun::pressCancel() {
  if (phase_ != RunPhase::Waiting) return;
  phase_ = RunPhase::Closed;
  outcome_ = RunOutcome::Cancelled;
}

void UpdateRun::close() {
  // Closing while waiting is a cancel. From Reading, Refused, Running or Closed it does nothing.
  if (phase_ == RunPhase::Waiting) {
    pressCancel();
    return;
  }
  if (phase_ != RunPhase::Finished) return;
  phase_ = RunPhase::Closed;
  // A failed run ends here, before the version store is touched.
  if (failed_) {
    outcome_ = RunOutcome::Failed;
    return;
  }
  outcome_ = RunOutcome::Updated;
  // The store is written only when the script had a "V" line. A false return keeps the run's work
  // but reports that the version was not stored.
  if (header_.version && !writeInstalledVersion(header_.store, installFolder_, keys_,
                                                *header_.version, filePrompter())) {
    outcome_ = RunOutcome::VersionNotWritten;
    ui_.inform(FCString(patchfiles_texts::kVersionNotWrittenTitle),
               FCString(patchfiles_texts::kVersionNotWritten), site());
  }
}

void UpdateRun::runOperations() {
  phase_ = RunPhase::Running;
  setStatus(withTitle(patchfiles_texts::kStatusRunning));
  OperationRunner runner(settings_.patchFolder, installFolder_, ui_, launcher_, settings_.exec);
  const int format = header_.format;
  int operations = 0;
  // A format below 100 runs no line at all; only the format number goes to the log.
  if (format < 100) {
    FCString text(patchfiles_texts::kLogUnsupportedFormat);
    text.appendNumber(format);
    ui_.appendLog(text);
  } else {
    for (size_t i = header_.operationsStart; i < lines_.size(); ++i) {
      OperationResult result = runner.run(readOperationLine(lines_[i], format));
      // Ignored lines do not count as operations, so a script of only unknown lines counts 0.
      if (result == OperationResult::Ignored) continue;
      ++operations;
      // Only formats above 100 ask after a failed program start. Answering no stops the loop, and
      // later lines never run.
      if (format > 100 && result == OperationResult::ExecFailed) {
        FCString question(runner.lastProgram());
        question.append(patchfiles_texts::kExecFailed);
        if (!ui_.ask(FCString(patchfiles_texts::kExecFailedTitle), question)) {
          ui_.appendLog(FCString(patchfiles_texts::kLogStopped));
          break;
        }
      }
    }
  }
  failures_ = runner.failures();
  // Nothing run is no update: an unknown format, or an operation format without operations.
  finish(failures_ > 0 || format < 100 || (format > 100 && operations == 0));
}

void UpdateRun::finish(bool failed) {
  failed_ = failed;
  if (failed) {
    // The failure status is shown without the title, while the failure log line carries it.
    setStatus(FCString(patchfiles_texts::kStatusFailed));
    ui_.appendLog(withTitle(patchfiles_texts::kLogFailed));
  } else {
    setStatus(withTitle(patchfiles_texts::kStatusDone));
    ui_.appendLog(FCString(patchfiles_texts::kLogDone));
  }
  phase_ = RunPhase::Finished;
}

}  // namespace patchfiles
