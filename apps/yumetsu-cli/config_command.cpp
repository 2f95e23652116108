// yumetsu-cli config: writes a project's runtime configuration "game/yumerun.configuration"
// from its settings and characters, as a test run does, and prints the status.

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "core/diagnostic.h"
#include "core/message_catalog.h"
#include "production/runtime_configuration.h"

namespace yumetsu {

namespace {

const char kPrefix[] = "yumetsu-cli config";
const char kUsage[] = "yumetsu-cli config PROJECT.rpj [--entry SCENE]";
// Number 2 of message group 0, composed below to warn about refused character ids.
constexpr int kCharacterIdRefused = 2;  // group 0: "本バージョンでは、登録キャラのIDが…"

int usage() {
  std::fprintf(stderr, "usage: %s\n", kUsage);
  return 2;
}

int runConfig(int argc, char** argv) {
  const char* projectArgument = nullptr;
  const char* entryArgument = nullptr;
  for (int i = 0; i < argc; ++i) {
    // --entry is taken once and only when a value follows; a second or trailing --entry starts
    // with '-' and falls to the usage error.
    if (std::strcmp(argv[i], "--entry") == 0 && i + 1 < argc && !entryArgument) {
      entryArgument = argv[++i];
    } else if ((argv[i][0] == '-' && argv[i][1] != '\0') || projectArgument) {
      return usage();
    } else {
      projectArgument = argv[i];
    }
  }
  if (!projectArgument) return usage();

  CliPrompter prompter(kPrefix);
  std::optional<FCString> entry;
  if (entryArgument) entry = argumentText(entryArgument);
  // An entry scene that CP932 cannot hold fails with status 1, not the usage status 2.
  if (entryArgument && !entry) {
    std::fprintf(stderr, "%s: %s: the text cannot be held in CP932\n", kPrefix, entryArgument);
    return 1;
  }
  // The project's files lie beside the project file, wherever the project says it was made.
  CliProject* const project = openCliProject(projectArgument, prompter, kPrefix);
  if (!project) return 1;
  try {
    // The file is written under the project's real folder; without an entry, the start scene entry
    // is removed.
    const ConfigurationResult result = writeRuntimeConfiguration(
        project->folder, *project->content.settings, project->characters, entry);
    if (result.write != ConfigurationWrite::Written) {
      prompter.report(result.complaint);
      return 1;
    }
    // Too many characters only adds a warning: the file is written and the command still prints
    // the status and exits 0.
    if (result.status == kConfigurationTooManyCharacters)
      prompter.report(
          composeMessage(0, kCharacterIdRefused, std::to_string(kFirstRefusedCharacterId)).text);
    std::printf("status %d\n", result.status);
    return 0;
  } catch (const Diagnostic& failed) {
    // A failure whose box was already printed is not printed again.
    if (prompter.shown() == 0) prompter.report(failed.message());
    return 1;
  }
}

CliCommandRegistrar registrar{
    {"config", "write a project's runtime configuration",
     "yumetsu-cli config PROJECT.rpj [--entry SCENE]\n"
     "  Writes game/yumerun.configuration of the project from its settings and characters:\n"
     "  the keys of [setting] (CLASS, TITLE, EUDC, the view size and counts, VOICE,\n"
     "  CHARACTERS) and, with --entry, the start scene in [exec] (without it the entry is\n"
     "  removed). Every other line of the file is kept byte for byte; a missing file is made.\n"
     "  Prints \"status 0\", or \"status -2\" when CHARACTERS (the larger of the user character\n"
     "  count and the largest character id, less 2) is above 110: a test run refuses such a\n"
     "  game. The file is written all the same.",
     runConfig}};

}  // namespace

}  // namespace yumetsu
