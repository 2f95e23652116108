// yumetsu-cli characters: the character table of a project, one line per character.

#include <cstdio>
#include <memory>
#include <string>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "registry/ux_character_table.h"

namespace yumetsu {

namespace {

const char kUsage[] = "yumetsu-cli characters PROJECT.rpj";

int runCharacters(int argc, char** argv) {
  // The command takes exactly one argument. A lone "-" passes as a file name; any other argument
  // starting with '-' is a usage error with status 2.
  if (argc != 1 || (argv[0][0] == '-' && argv[0][1] != '\0')) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  CliPrompter prompter("yumetsu-cli characters");
  // A missing character file shows the system characters; nothing is written by this command.
  CliProject* const project = openCliProject(argv[0], prompter, "yumetsu-cli characters");
  // openCliProject has already printed why the project could not be opened.
  if (!project) return 1;
  const UxCharacterTable& characters = project->characters;
  std::string out;
  // Lines follow the order that characters() yields. Names and profiles go through displayUtf8, so
  // a byte that is not CP932 prints as \xHH and is not dropped.
  for (const auto& [id, character] : characters.characters()) {
    out += std::to_string(id) + "\t" + displayUtf8(character.name.view()) + "\t" +
           std::to_string(character.flags) + "\t" + displayUtf8(character.profile.view()) + "\n";
  }
  // The table is written in one piece after every line is built.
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

}  // namespace yumetsu
