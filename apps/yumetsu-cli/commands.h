#pragma once
// The CLI's commands. Each command lives in its own file and registers itself with one
// static CliCommandRegistrar, so adding a command never touches another command's file.
//
//   static CliCommandRegistrar registrar{{"record", "read and write record lines",
//       "yumetsu-cli record [--numeric] [FILE]", runRecord}};
//
// run receives the arguments after the command name and returns the exit status:
// 0 success, 1 the job failed (reason on stderr), 2 usage error.

#include <vector>

namespace yumetsu {

struct CliCommand {
  const char* name;
  const char* summary;
  const char* usage;  // may hold several lines
  int (*run)(int argc, char** argv);
};

// The registered commands, sorted by name.
const std::vector<CliCommand>& cliCommands();

struct CliCommandRegistrar {
  explicit CliCommandRegistrar(const CliCommand& command);
};

}  // namespace yumetsu
