#pragma once
// A patch folder, an install folder and a folder beside them that no script may reach, with
// the fakes of the run's ports.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/testing/temp_dir.h"
#include "patchfiles/tests/fakes.h"
#include "patchfiles/update_run.h"

namespace patchfiles_testing {

namespace fs = std::filesystem;
using yumetsu::TempDir;

class UpdateFixture : public ::testing::Test {
protected:
  void SetUp() override {
    for (const fs::path& folder : {patch, install, outside}) fs::create_directories(folder);
  }

  // Writes bytes as name under folder (parents created).
  static void put(const fs::path& folder, const std::string& name, std::string_view bytes) {
    fs::path file = folder / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The script as "patchFiles.dat" of the patch folder.
  void script(std::string_view text) { put(patch, "patchFiles.dat", text); }
  // "I=1;" + the install folder, as a header line.
  std::string installLine() const { return "I=1;" + install.string() + "/\n"; }

  // A run over the patch folder with the fakes.
  std::unique_ptr<patchfiles::UpdateRun> makeRun(
      patchfiles::ExecPermission exec = patchfiles::ExecPermission::Refused) {
    patchfiles::UpdateSettings settings;
    settings.patchFolder = folderOf(patch);
    settings.exec = exec;
    settings.filePrompter = filePrompter;
    return std::make_unique<patchfiles::UpdateRun>(settings, ui, keys, launcher);
  }

  // prepare, OK, OK: the whole run as the batch mode makes it.
  std::unique_ptr<patchfiles::UpdateRun> runToTheEnd(
      patchfiles::ExecPermission exec = patchfiles::ExecPermission::Refused) {
    auto run = makeRun(exec);
    if (run->prepare() == patchfiles::RunPhase::Waiting) {
      run->pressOk();
      run->pressOk();
    }
    return run;
  }

  TempDir dir;
  fs::path patch = dir.path() / "patch";
  fs::path install = dir.path() / "install";
  fs::path outside = dir.path() / "outside";
  FakeUi ui;
  FakeKeyStore keys;
  RecordingLauncher launcher;
  yumetsu::Prompter* filePrompter = nullptr;  // the file layer's retry boxes
};

}  // namespace patchfiles_testing
