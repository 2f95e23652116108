// patchFiles: applies the update script "patchFiles.dat" to an installed folder, with its
// dialogs or, with --batch, headless (see patchfiles/command_line.h).

#include <QApplication>

#include <cstdio>
#include <string>

#include "build_info.h"
#include "core/app_folders.h"
#include "core/native_path.h"
#include "patchfiles/batch_mode.h"
#include "patchfiles/command_line.h"
#include "patchfiles/qt/qt_update_ui.h"
#include "patchfiles/site_link.h"
#include "platform/file_key_store.h"
#include "platform/spawn_launcher.h"

namespace {

// The program's file version "a,b,c,d" from the build's "a.b.c".
std::string fileVersion() {
  // Turns each dot of the build version into a comma and appends a fourth part, so "1.2.3" becomes
  // "1,2,3,0".
  std::string version = YUMETSU_VERSION;
  for (char& c : version)
    if (c == '.') c = ',';
  return version + ",0";
}

}  // namespace

int main(int argc, char** argv) {
  patchfiles::CommandLine line = patchfiles::parseCommandLine(argc, argv);
  // Help is checked before the parse error, so its usage goes to standard output with status 0.
  if (line.help) {
    std::fputs(patchfiles::usageText(), stdout);
    return 0;
  }
  // A parse fault prints the reason and then the usage to standard error, and exits with 2.
  if (!line.error.empty()) {
    std::fprintf(stderr, "patchFiles: %s\n%s", line.error.c_str(), patchfiles::usageText());
    return 2;
  }
  // The key store and the launcher are made before the branch because the batch run and the dialog
  // run both take them.
  yumetsu::FileKeyStore keys;
  yumetsu::SpawnLauncher launcher;
  const std::string programFolder = yumetsu::app_folders::executableFolder();
  // The batch run returns before any QApplication is made, so it runs without the dialogs.
  if (line.batch) return patchfiles::runBatch(line, programFolder, keys, launcher, stdout, stderr);

  QApplication application(argc, argv);
  // Without a patch folder on the command line, the program's own folder is patched; its name must
  // convert to CP932, or the run ends with status 1.
  std::optional<yumetsu::FCString> patchFolder =
      yumetsu::fromNativeFolder(line.patchDir.value_or(programFolder));
  if (!patchFolder) {
    std::fputs("patchFiles: the patch folder's name cannot be written in CP932\n", stderr);
    return 1;
  }
  patchfiles::UpdateSettings settings;
  settings.patchFolder = *patchFolder;
  // With dialogs, the program is asked about before any program is run.
  settings.exec = patchfiles::ExecPermission::AskFirst;
  return patchfiles::runWithDialogs(settings, keys, launcher,
                                    patchfiles::versionLine(fileVersion()));
}
