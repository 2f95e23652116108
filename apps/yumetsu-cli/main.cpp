// yumetsu-cli: the editor's headless jobs. Exit status 0 on success, 1 when the job failed
// (the reason on stderr), 2 for usage errors.

#include <cstdio>
#include <cstring>
#include <string>

#include "build_info.h"

namespace {

struct CliCommand {
  const char* name;
  const char* summary;
  const char* usage;
  int (*run)(int argc, char** argv);
};

int runHelp(int argc, char** argv);

const CliCommand kCommands[] = {
    {"help", "show the commands, or one command's usage", "yumetsu-cli help [COMMAND]", runHelp},
};

const CliCommand* findCommand(const char* name) {
  for (const CliCommand& c : kCommands)
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

int runHelp(int argc, char** argv) {
  if (argc >= 1) {
    const CliCommand* c = findCommand(argv[0]);
    if (!c) {
      std::fprintf(stderr, "yumetsu-cli: unknown command '%s'\n", argv[0]);
      return 2;
    }
    std::printf("usage: %s\n  %s\n", c->usage, c->summary);
    return 0;
  }
  std::printf("usage: yumetsu-cli <command> [options]\n\ncommands:\n");
  for (const CliCommand& c : kCommands) std::printf("  %-10s %s\n", c.name, c.summary);
  std::printf("\noptions:\n  --version  print the version\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    runHelp(0, nullptr);
    return 2;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("yumetsu-cli %s\n", YUMETSU_VERSION);
    return 0;
  }
  const CliCommand* command = findCommand(argv[1]);
  if (!command) {
    std::fprintf(stderr, "yumetsu-cli: unknown command '%s' (see 'yumetsu-cli help')\n", argv[1]);
    return 2;
  }
  return command->run(argc - 2, argv + 2);
}
