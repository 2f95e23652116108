/*
 * Runs an update without dialogs. Folder arguments become framework paths, a BatchUi answers every
 * dialog from the command line and echoes it to the two streams, and an UpdateRun is driven
 * through prepare and two presses of OK. Any failure on the way gives exit code 1.
 */
#include "patchfiles/batch_mode.h"

#include <filesystem>
#include <optional>

#include "core/native_path.h"
#include "patchfiles/display_text.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/update_paths.h"
#include "patchfiles/update_run.h"
#include "patchfiles_texts.h"

namespace patchfiles {
namespace {

class BatchUi final : public UpdateUi {
public:
  BatchUi(std::optional<FCString> installDir, bool answer, std::FILE* out, std::FILE* err)
      : installDir_(std::move(installDir)), answer_(answer), out_(out), err_(err) {}

  // The site link is not shown; only the title and the text go to the error stream.
  void inform(const FCString& title, const FCString& text, const SiteLink&) override {
    line(err_, title.view());
    line(err_, text.view());
  }
  bool ask(const FCString& title, const FCString& text) override {
    line(err_, title.view());
    line(err_, text.view());
    std::fputs("-> ", err_);
    // The fixed answer is echoed as the label of the button it stands for, so the output shows
    // which choice was taken.
    line(err_, answer_ ? patchfiles_texts::kYesButton : patchfiles_texts::kNoButton);
    return answer_;
  }
  // The folder of --install-dir, once: choosing again would only choose it again.
  std::optional<FCString> chooseFolder(const FCString& prompt, const FCString&) override {
    line(err_, prompt.view());
    std::optional<FCString> chosen = std::move(installDir_);
    // Moving out of an optional leaves it engaged, so this reset is what makes a second call
    // return nullopt, a cancel.
    installDir_.reset();
    std::fputs("-> ", err_);
    line(err_, chosen ? displayPath(*chosen).view() : std::string_view("(cancel)"));
    return chosen;
  }
  void setStatus(const FCString& text) override { line(out_, text.view()); }
  void appendLog(const FCString& text) override { line(out_, text.view()); }

private:
  static void line(std::FILE* file, std::string_view cp932) {
    printCp932(file, cp932);
    std::fputc('\n', file);
    // Flushing after each line keeps the lines of the two streams in order when both reach one
    // terminal.
    std::fflush(file);
  }

  std::optional<FCString> installDir_;
  bool answer_;
  std::FILE* out_;
  std::FILE* err_;
};

// A native folder named on the command line in the framework's form (relative to the
// current folder); nullopt when its name cannot be held in CP932.
std::optional<FCString> folderArgument(const std::string& native) {
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(native, ignored);
  // When absolute() fails, its result is empty and the name is used as given.
  return fromNativeFolder((absolute.empty() ? std::filesystem::path(native) : absolute).string());
}

}  // namespace

void printCp932(std::FILE* file, std::string_view cp932) {
  std::fputs(utf8ForDisplay(cp932).c_str(), file);
}

int runBatch(const CommandLine& line, const std::string& programFolder, KeyStore& keys,
             Launcher& launcher, std::FILE* out, std::FILE* err) {
  std::optional<FCString> patchFolder = folderArgument(line.patchDir.value_or(programFolder));
  std::optional<FCString> installDir;
  if (line.installDir) installDir = folderArgument(*line.installDir);
  // A --install-dir that cannot be converted is an error. An absent one leaves installDir empty,
  // so the first folder choice is a cancel.
  if (!patchFolder || (line.installDir && !installDir)) {
    std::fputs("patchFiles: a folder name cannot be written in CP932\n", err);
    return 1;
  }
  // Without --yes or --no, every question is answered no.
  BatchUi ui(installDir, line.answer.value_or(false), out, err);
  UpdateSettings settings;
  settings.patchFolder = *patchFolder;
  settings.exec = line.allowExec ? ExecPermission::Allowed : ExecPermission::Refused;
  UpdateRun run(settings, ui, keys, launcher);
  if (run.prepare() != RunPhase::Waiting) return 1;
  run.pressOk();  // runs the operations
  run.pressOk();  // closes, recording the version
  return run.outcome() == RunOutcome::Updated ? 0 : 1;
}

}  // namespace patchfiles
