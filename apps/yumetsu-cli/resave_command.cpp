// yumetsu-cli resave: opens a project file and saves it again (to OUT when given), in the
// current format. The project keeps the folder it names: this is a conversion of the file, not
// a move of the project. A file in canonical form comes back byte for byte.

#include <cstdio>
#include <optional>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "core/diagnostic.h"
#include "core/fc_path_name.h"
#include "core/file_tests.h"
#include "core/message_catalog.h"
#include "scenario/project_file.h"
#include "scenario/project_format_error.h"
#include "scenario/project_reader.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

const char kUsage[] = "yumetsu-cli resave PROJECT.rpj [OUT.rpj]";

std::optional<FCString> storedPath(const char* native) {
  std::optional<FCString> path = argumentText(native);
  if (!path)
    std::fprintf(stderr, "yumetsu-cli resave: %s: the name cannot be held in CP932\n", native);
  return path;
}

int runResave(int argc, char** argv) {
  if (argc < 1 || argc > 2) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  for (int i = 0; i < argc; ++i)
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      std::fprintf(stderr, "yumetsu-cli resave: unknown option '%s'\nusage: %s\n", argv[i], kUsage);
      return 2;
    }
  CliPrompter prompter("yumetsu-cli resave");
  const std::optional<FCString> path = storedPath(argv[0]);
  const std::optional<FCString> target = argc == 2 ? storedPath(argv[1]) : path;
  if (!path || !target) return 1;

  // The checks an open makes before reading, with the same messages.
  if (!file_tests::exists(*path) || file_tests::hasAttribute(*path, kAttributeDirectory)) {
    prompter.report(replacePlaceholder(scenario_texts::kProjectNotFound, path->view()));
    return 1;
  }
  if (!FCPathName(*path).hasExtension("rpj")) {
    prompter.report(replacePlaceholder(scenario_texts::kNotProjectExtension, path->view()));
    return 1;
  }
  if (!claimForWriting(*target, prompter)) return 1;
  try {
    std::optional<ProjectContent> read = readProjectFile(*path, prompter);
    if (!read) {
      FCString text(scenario_texts::kNotAProject);
      text.append("\n").append(*path);
      prompter.report(text);
      return 1;
    }
    const ProjectContent& content = keepUntilExit(std::move(*read));
    reportRepairs(content, prompter);
    keepOriginalOfRepaired(content, *path, *target, prompter);
    writeProjectFile(*target, *content.settings, *content.nodes, prompter);
    return 0;
  } catch (const ProjectFormatException& refused) {
    prompter.report(refused.message());
    return 1;
  } catch (const Diagnostic& failed) {
    // The file layer's box has been printed already.
    if (prompter.shown() == 0) prompter.report(failed.message());
    return 1;
  }
}

CliCommandRegistrar registrar{
    {"resave", "open a project file and save it again",
     "yumetsu-cli resave PROJECT.rpj [OUT.rpj]\n"
     "  Reads the project (settings and node tree, versions 1 and 2) and writes it in the\n"
     "  current format to OUT, or over PROJECT, through a temporary file: a failed save leaves\n"
     "  the old file as it was. The stored project folder is kept. A read-only OUT, or one\n"
     "  an editor or another command is writing, is refused. A damaged file that was mended\n"
     "  on reading is kept beside OUT as OUT.damaged, and the status is 1.",
     runResave}};

}  // namespace

}  // namespace yumetsu
