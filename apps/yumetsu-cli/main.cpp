// yumetsu-cli: the editor's headless jobs. Exit status 0 on success, 1 when the job failed
// (the reason on stderr) or found something (a project mended on reading included), 2 for usage
// errors.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/commands.h"
#include "build_info.h"

namespace yumetsu {
namespace {

std::vector<CliCommand>& registry() {
  static std::vector<CliCommand> commands;
  return commands;
}

const CliCommand* findCommand(const char* name) {
  for (const CliCommand& c : cliCommands())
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
  for (const CliCommand& c : cliCommands()) std::printf("  %-10s %s\n", c.name, c.summary);
  std::printf("\noptions:\n  --version  print the version\n");
  return 0;
}

CliCommandRegistrar helpCommand{
    {"help", "show the commands, or one command's usage", "yumetsu-cli help [COMMAND]", runHelp}};

}  // namespace

CliCommandRegistrar::CliCommandRegistrar(const CliCommand& command) {
  auto& commands = registry();
  commands.push_back(command);
  std::sort(commands.begin(), commands.end(), [](const CliCommand& a, const CliCommand& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
}

const std::vector<CliCommand>& cliCommands() { return registry(); }

}  // namespace yumetsu

int main(int argc, char** argv) {
  if (argc < 2) {
    yumetsu::runHelp(0, nullptr);
    return 2;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("yumetsu-cli %s\n", YUMETSU_VERSION);
    return 0;
  }
  const yumetsu::CliCommand* command = yumetsu::findCommand(argv[1]);
  if (!command) {
    std::fprintf(stderr, "yumetsu-cli: unknown command '%s' (see 'yumetsu-cli help')\n", argv[1]);
    return 2;
  }
  const int status = command->run(argc - 2, argv + 2);
  // A project mended on reading is a finding, whatever the command made of it.
  return status == 0 && yumetsu::projectRepaired() ? 1 : status;
}
