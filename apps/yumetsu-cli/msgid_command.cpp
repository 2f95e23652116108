// yumetsu-cli msgid: the message IDs of a project: check them, give the messages without an
// ID the next free ones, or renumber every message; the latter two save the project.

#include <cstdio>
#include <cstring>
#include <string>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "core/diagnostic.h"
#include "media/markup.h"
#include "scenario/loomer_project.h"
#include "scenario/message_ids.h"
#include "scenario/project_file.h"

namespace yumetsu {

namespace {

// Checks, assigns or renumbers a project's message IDs, then prints the ID report as plain UTF-8.
// runMessageIds opens the project read-only for check and writable otherwise. It resets a
// MessageIdState from the project's message settings and runs scanMessageIds on it once or twice.
// assign and renumber then save the project. Only scans given the told ports can warn through the
// prompter.
const char kCommand[] = "yumetsu-cli msgid";
const char kUsage[] = "yumetsu-cli msgid PROJECT.rpj check|assign|renumber";

std::string plainUtf8(const FCString& marked) {
  return displayUtf8(plainText(parseMarkup(marked.view(), messageDelimiters())).view());
}

int runMessageIds(int argc, char** argv) {
  // A first argument starting with '-' is taken as a misplaced option, not a project file.
  if (argc != 2 || argv[0][0] == '-') {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  const std::string operation = argv[1];
  if (operation != "check" && operation != "assign" && operation != "renumber") {
    std::fprintf(stderr, "%s: unknown operation '%s'\nusage: %s\n", kCommand, argv[1], kUsage);
    return 2;
  }
  CliPrompter prompter(kCommand);
  const CliAccess access = operation == "check" ? CliAccess::Read : CliAccess::Write;
  CliProject* const project =
      openCliProject(argv[0], prompter, kCommand, CliCharacters::Read, access);
  if (!project) return 1;
  LoomerProject& settings = *project->content.settings;
  UxNodeManager& nodes = *project->content.nodes;

  MessageIdState state;
  // Every scan below works on this one state, which is reset first from the project's message
  // settings.
  resetMessageIds(state, settings.messages);
  // quiet has no prompter, so the preparatory check in assign warns of nothing.
  MessageIdScanPorts quiet;
  MessageIdScanPorts told;
  told.prompter = &prompter;  // the warning about IDs beyond the capacity
  try {
    if (operation == "check") {
      scanMessageIds(state, nodes, project->characters, MessageIdMode::Check, MessageIdScope::All,
                     told);
    } else {
      if (operation == "assign") {
        // As when the project is opened: a check finds the next free ID first.
        scanMessageIds(state, nodes, project->characters, MessageIdMode::Check, MessageIdScope::All,
                       quiet);
        scanMessageIds(state, nodes, project->characters, MessageIdMode::Assign,
                       MessageIdScope::UndefinedOnly, told);
      } else {
        // Renumber assigns over all messages with no check first, so existing IDs are replaced.
        scanMessageIds(state, nodes, project->characters, MessageIdMode::Assign,
                       MessageIdScope::All, told);
      }
      // Runs before the save, with the project path as both source and destination.
      keepOriginalOfRepaired(project->content, project->path, project->path, prompter);
      writeProjectFile(project->path, settings, nodes, prompter);
    }
  } catch (const Diagnostic& failed) {
    // A failure the prompter has already shown is not reported a second time.
    if (prompter.shown() == 0) prompter.report(failed.message());
    return 1;
  }
  // The report and summary are built from the final state and stripped of markup before printing.
  const std::string out = plainUtf8(messageIdReport(state, project->characters, kReportOnOpening)) +
                          "\n" + plainUtf8(messageIdSummary(state)) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

CliCommandRegistrar registrar{
    {"msgid", "check, assign or renumber a project's message IDs",
     "yumetsu-cli msgid PROJECT.rpj check|assign|renumber\n"
     "  check: counts the messages with and without an ID per character.\n"
     "  assign: gives every message without an ID the next free one (never one in use).\n"
     "  renumber: gives every message a new ID from 1, in node-id order.\n"
     "  assign and renumber save the project (atomically). Prints the report in UTF-8: per\n"
     "  character \"defined : undefined   [ name ]\", the totals, and the next free ID. IDs at\n"
     "  or beyond the project's message capacity are reported on standard error.",
     runMessageIds}};

}  // namespace

}  // namespace yumetsu
