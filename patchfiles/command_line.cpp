/*
 * Parses the arguments from left to right into a CommandLine and stops at the first usage error,
 * then rejects batch-only options given without --batch.
 */
#include "patchfiles/command_line.h"

#include <string_view>

namespace patchfiles {

const char* usageText() {
  return "usage: patchFiles [--patch-dir DIR]\n"
         "       patchFiles --batch [--patch-dir DIR] [--install-dir DIR] [--yes|--no] [--allow-exec]\n";
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc && line.error.empty(); ++i) {
    std::string_view arg = argv[i];
    auto folder = [&](std::optional<std::string>& into) {
      // A folder option given as the last argument, as in a lone --patch-dir, records "--patch-dir
      // needs a folder". Otherwise the next argument is consumed, and a repeated option keeps the
      // later folder.
      if (i + 1 >= argc) {
        line.error = std::string(arg) + " needs a folder";
      } else {
        into = argv[++i];
      }
    };
    if (arg == "--batch") {
      line.batch = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--patch-dir") {
      folder(line.patchDir);
    } else if (arg == "--install-dir") {
      folder(line.installDir);
    } else if (arg == "--yes" || arg == "--no") {
      bool yes = arg == "--yes";
      // Repeating the same answer is allowed. With --yes --no, answer is true when --no arrives;
      // true differs from false, so the conflict is recorded.
      if (line.answer && *line.answer != yes) line.error = "--yes and --no exclude each other";
      line.answer = yes;
    } else if (arg == "--allow-exec") {
      line.allowExec = true;
    } else {
      line.error = "unknown argument '" + std::string(arg) + "'";
    }
  }
  if (line.error.empty() && !line.batch && (line.installDir || line.answer || line.allowExec))
    line.error = "--install-dir, --yes, --no and --allow-exec need --batch";
  return line;
}

}  // namespace patchfiles
