#pragma once
// The command line of patchFiles:
//
//   patchFiles [--patch-dir D]                       the dialogs
//   patchFiles --batch [--patch-dir D] [--install-dir D] [--yes|--no] [--allow-exec]
//
// The patch folder is the program's own folder unless --patch-dir is given. In batch mode
// --install-dir is the folder the folder browser would be given, --yes / --no answer the
// questions (without either, the safe answer "no"), and --allow-exec lets "e" operations
// start programs of the patch folder.

#include <optional>
#include <string>

namespace patchfiles {

struct CommandLine {
  bool batch = false;
  bool help = false;
  std::optional<std::string> patchDir;  // native paths as given
  std::optional<std::string> installDir;
  std::optional<bool> answer;  // --yes: true, --no: false
  bool allowExec = false;
  std::string error;  // a usage error, empty when the line is valid
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The usage text (UTF-8).
const char* usageText();

}  // namespace patchfiles
