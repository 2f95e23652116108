/*
 * Starts programs and opens web addresses through posix_spawn, never through a shell. Arguments
 * are passed as a list, addresses are checked by isWebAddress and handed to xdg-open, and each
 * child is reaped by its own detached thread.
 */
#include "patchfiles/launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace patchfiles {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    // Only text is lowered, so the prefix must be given in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    if (c != prefix[i]) return false;
  }
  return true;
}

// Starts argv[0] (searched in PATH when search is set) in folder (empty: this process's
// folder) and leaves it running; a detached thread collects its exit so no zombie remains.
bool spawn(const std::vector<std::string>& argv, const std::string& folder, bool search) {
  std::vector<char*> pointers;
  // posix_spawn takes non-const char pointers. The strings of argv live until spawn returns, so
  // the pointers stay valid for the call.
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  // If the change of folder cannot be queued, error is set to EINVAL and no child is started; the
  // actions are destroyed either way.
  bool ready = folder.empty() || ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) == 0;
  pid_t child = 0;
  int error = !ready ? EINVAL
              : search ? ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ)
                       : ::posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  std::thread([child] {
    int status = 0;
    // waitpid is retried when a signal interrupts it, so the child's exit is still collected.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  if (!startsWithIgnoringCase(address, "http://") && !startsWithIgnoringCase(address, "https://"))
    return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

std::vector<std::string> splitParameters(std::string_view parameters) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (char c : parameters) {
    if (c == '"') {
      quoted = !quoted;
      // A quote marks an argument even with nothing inside: a "b c" "" gives a, b c and an empty
      // argument. An unclosed quote runs to the end of the text.
      inArgument = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) args.push_back(current);
  return args;
}

bool SpawnLauncher::startProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& workingFolder) {
  // The program must be executable as named, with no PATH search, unlike xdg-open in openAddress.
  if (::access(program.c_str(), X_OK) != 0) return false;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return spawn(argv, workingFolder, false);
}

bool SpawnLauncher::openAddress(const std::string& address) {
  if (!isWebAddress(address)) return false;
  return spawn({"xdg-open", address}, std::string(), true);
}

}  // namespace patchfiles

