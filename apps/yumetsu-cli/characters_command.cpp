// yumetsu-cli characters: the character table of a project, one line per character.

#include <cstdio>
#include <optional>
#include <string>

#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "apps/yumetsu-cli/project_location.h"
#include "core/diagnostic.h"
#include "registry/ux_character_table.h"
#include "registry/ux_resource_registry.h"
#include "scenario/project_file.h"
#include "scenario/project_format_error.h"

namespace {

const char kUsage[] = "yumetsu-cli characters PROJECT.rpj";

int runCharacters(int argc, char** argv) {
  if (argc != 1 || (argv[0][0] == '-' && argv[0][1] != '\0')) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  CliPrompter prompter("yumetsu-cli characters");
  const std::optional<FCString> path = argumentText(argv[0]);
  const std::optional<FCString> folder = projectFolderOf(argv[0]);
  if (!path || !folder) {
    std::fprintf(stderr, "yumetsu-cli characters: %s: the name cannot be held in CP932\n", argv[0]);
    return 1;
  }
  UxCharacterTable characters;
  try {
    // The file must be a project this editor reads; its characters lie beside it.
    if (!readProjectFile(*path, prompter)) {
      std::fprintf(stderr, "yumetsu-cli characters: %s: not a project file\n", argv[0]);
      return 1;
    }
    FCString file = UxResourceRegistry::settingsFolder(*folder);
    file.append(UxCharacterTable::kFileName);
    // A missing file shows the system characters; nothing is written by this command.
    for (const DefinitionIssue& issue : characters.load(file, false)) prompter.report(issue.text);
  } catch (const ProjectFormatException& refused) {
    prompter.report(refused.message());
    return 1;
  } catch (const Diagnostic& failed) {
    if (prompter.shown() == 0) prompter.report(failed.message());
    return 1;
  }
  std::string out;
  for (const auto& [id, character] : characters.characters()) {
    out += std::to_string(id) + "\t" + displayUtf8(character.name.view()) + "\t" +
           std::to_string(character.flags) + "\t" + displayUtf8(character.profile.view()) + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

CliCommandRegistrar registrar{
    {"characters", "print a project's character table",
     "yumetsu-cli characters PROJECT.rpj\n"
     "  Prints one line per registered character, tab-separated: id, name, flags, profile (a\n"
     "  line break of the profile stays the two characters \\n), in UTF-8. Lines of the\n"
     "  character file that are not taken are reported on standard error.",
     runCharacters}};

}  // namespace
