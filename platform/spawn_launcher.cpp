/*
 * Starts processes with posix_spawn, handing arguments over as an argv array with no shell
 * involved. startProgram checks that the file is executable and spawns it without PATH search;
 * openAddress admits only isWebAddress addresses and spawns xdg-open through PATH. Every started
 * child gets a detached thread that waits for it.
 */
#include "platform/spawn_launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

// The current environment is passed unchanged to every child.
extern char** environ;

namespace yumetsu {

namespace {

// Starts argv[0] (searched in PATH when search is set) in folder (empty: this process's
// folder) and leaves it running; a detached thread collects its exit so no zombie remains.
bool spawn(const std::vector<std::string>& argv, const std::string& folder, bool search) {
  // The pointers refer into argv's strings, which outlive the spawn call; the trailing null ends
  // the array.
  std::vector<char*> pointers;
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  // A chdir action is added only when a folder is given; failing to add it makes ready false.
  bool ready =
      folder.empty() || ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) == 0;
  pid_t child = 0;
  // A failed chdir action is reported as EINVAL so that one error check covers every path.
  int error = !ready ? EINVAL
              : search
                  ? ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ)
                  : ::posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  std::thread([child] {
    int status = 0;
    // waitpid is retried only when interrupted by a signal; any other error ends the thread.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool SpawnLauncher::startProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& workingFolder) {
  // Missing and non-executable files are refused before any process is made.
  if (::access(program.c_str(), X_OK) != 0) return false;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return spawn(argv, workingFolder, false);
}

bool SpawnLauncher::openAddress(const std::string& address) {
  if (!isWebAddress(address)) return false;
  // An empty folder keeps this process's working folder.
  return spawn({"xdg-open", address}, std::string(), true);
}

}  // namespace yumetsu
