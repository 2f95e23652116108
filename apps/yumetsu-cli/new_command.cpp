// yumetsu-cli new: creates a project as the new-project wizard does without a template, with
// the same checks and messages; the wizard's questions are answered by the CLI policy.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "core/diagnostic.h"
#include "core/native_path.h"
#include "core/progress.h"
#include "editor/model/creation_wizard_form.h"
#include "editor/model/headless_ui.h"
#include "production/editor_data.h"
#include "production/first_step_guide.h"
#include "production/project_creation.h"
#include "registry/ux_resource_registry.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

// Creates a project from the command line by driving the new-project wizard without a window.
// parse collects FOLDER, NAME and the flags. runNew converts them to CP932 and an absolute folder,
// steps a CreationWizardForm through its name, folder and confirm pages, then calls
// createFromWizard on a fresh ProjectSession. A PolicyPrompter sits between the wizard and the CLI
// printer so yes/no questions get the --yes or --no answer. With --guide the initial chart is
// built and the project is saved again.
const char kPrefix[] = "yumetsu-cli new";
const char kUsage[] = "yumetsu-cli new FOLDER --name NAME [--named-folder] [--guide] [--yes|--no]";

// The CLI policy for yes/no questions: the safe answer (no) unless --yes or --no says otherwise;
// every box is printed to standard error with the answer given.
class PolicyPrompter final : public Prompter {
public:
  PolicyPrompter(CliPrompter& printer, std::optional<int> yesNoAnswer)
      : printer_(printer), yesNoAnswer_(yesNoAnswer) {}

  int ask(const FCString& title, const FCString& text, PromptButtons buttons,
          PromptKind kind) override {
    const bool yesNo = buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel;
    // Other button sets, or a run with no --yes or --no, go to the printer unchanged. Otherwise
    // the question text is reported and the fixed answer is returned without asking.
    if (!yesNo || !yesNoAnswer_) return printer_.ask(title, text, buttons, kind);
    printer_.report(text);
    std::fprintf(stderr, "%s: answered %s\n", kPrefix, *yesNoAnswer_ == kAnswerYes ? "yes" : "no");
    return *yesNoAnswer_;
  }
  // Overwrite questions are never answered by the policy.
  CopyQueryAnswer askOverwrite(const FCString& source, const FCString& destination) override {
    return printer_.askOverwrite(source, destination);
  }

private:
  CliPrompter& printer_;
  std::optional<int> yesNoAnswer_;
};

struct Arguments {
  std::string folder;
  std::optional<std::string> name;
  bool namedFolder = false;
  bool guide = false;
  // Holds kAnswerYes or kAnswerNo; whichever of --yes and --no comes last wins.
  std::optional<int> answer;
};

// The arguments, or nothing after a usage message.
std::optional<Arguments> parse(int argc, char** argv) {
  Arguments args;
  bool folderSeen = false;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    // A trailing --name with no value fails the i + 1 < argc test and is then refused as an
    // unknown option.
    if (std::strcmp(arg, "--name") == 0 && i + 1 < argc) {
      args.name = argv[++i];
    } else if (std::strcmp(arg, "--named-folder") == 0) {
      args.namedFolder = true;
    } else if (std::strcmp(arg, "--guide") == 0) {
      args.guide = true;
    } else if (std::strcmp(arg, "--yes") == 0 || std::strcmp(arg, "--no") == 0) {
      // arg[2] is the letter after "--": 'y' for --yes, 'n' for --no.
      args.answer = arg[2] == 'y' ? kAnswerYes : kAnswerNo;
    } else if (arg[0] == '-' && arg[1] != '\0') {
      std::fprintf(stderr, "%s: unknown option '%s'\nusage: %s\n", kPrefix, arg, kUsage);
      return std::nullopt;
    } else if (!folderSeen) {
      args.folder = arg;
      folderSeen = true;
    } else {
      std::fprintf(stderr, "usage: %s\n", kUsage);
      return std::nullopt;
    }
  }
  // FOLDER and --name are both required.
  if (!folderSeen || !args.name) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return std::nullopt;
  }
  return args;
}

// The folder argument as an absolute folder in the framework's form.
std::optional<FCString> absoluteFolder(const std::string& argument) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
  if (error) return std::nullopt;
  // A relative argument is resolved against the current directory and normalised, so "a/./b/.."
  // becomes the absolute form of "a".
  return fromNativeFolder(absolute.lexically_normal().string());
}

int runNew(int argc, char** argv) {
  const std::optional<Arguments> args = parse(argc, argv);
  if (!args) return 2;
  CliPrompter printer(kPrefix);
  PolicyPrompter prompter(printer, args->answer);
  const std::optional<FCString> name = argumentText(*args->name);
  const std::optional<FCString> folder = absoluteFolder(args->folder);
  // The message names whichever value failed, checking the name first. A folder that cannot be
  // made absolute gets the same CP932 wording.
  if (!name || !folder) {
    std::fprintf(stderr, "%s: %s: the name cannot be held in CP932\n", kPrefix,
                 !name ? args->name->c_str() : args->folder.c_str());
    return 1;
  }
  const std::optional<FCString> dataFolder = editorDataFolder();
  if (!dataFolder) {
    std::fprintf(stderr, "%s: the program data folder cannot be named in CP932\n", kPrefix);
    return 1;
  }

  // The wizard's pages, as a user would go through them without an open project.
  HeadlessUi ui(prompter);
  CreationWizardForm wizard(ui);
  wizard.name = *name;
  wizard.next();
  // next() leaves the wizard on the Name page when it rejects the name, with any reason held in
  // complaint().
  if (wizard.page() == WizardPage::Name) {
    if (!wizard.complaint().empty()) printer.report(wizard.complaint());
    return 1;
  }
  wizard.folder = *folder;
  wizard.namedFolder = args->namedFolder;
  wizard.next();
  // After the folder page the wizard must stand on Confirm; any other page means the folder was
  // refused.
  if (wizard.page() != WizardPage::Confirm) {
    if (!wizard.complaint().empty()) printer.report(wizard.complaint());
    return 1;
  }
  // Leaves the confirm page, as the user's final Next would.
  wizard.next();

  ProjectSession session(prompter);
  SilentProgress progress;
  // FOLDER was named on the command line: a missing one is made without asking.
  CreationServices services{prompter, progress, *dataFolder, MissingFolder::Create, {}};
  try {
    // Any result other than CreatedWithoutTemplate ends with status 1 and no path printed.
    if (createFromWizard(wizard, session, services) !=
        WizardResult::CreatedWithoutTemplate)
      return 1;
    const FCString projectFile = *session.settings().fullPath();
    if (args->guide) {
      ChartViewPort view;
      view.showChart(session.nodes().root());
      ChartEditContext context(session, prompter, view);
      if (!buildInitialChart(context)) {
        std::fprintf(stderr, "%s: the initial chart could not be built\n", kPrefix);
        return 1;
      }
      // The guide's chart is saved again to the same project file.
      session.save(projectFile, false);
    }
    const NativePath file = toNativePath(projectFile);
    // The path is printed in native form when it converts, otherwise as its UTF-8 display text.
    std::printf("%s\n", file ? file.path.c_str() : displayUtf8(projectFile.view()).c_str());
    return 0;
  } catch (const Diagnostic& failed) {
    // The failure message is printed only if the printer has shown nothing yet.
    if (printer.shown() == 0) printer.report(failed.message());
    return 1;
  }
}

CliCommandRegistrar registrar{
    {"new", "create a project",
     "yumetsu-cli new FOLDER --name NAME [--named-folder] [--guide] [--yes|--no]\n"
     "  Creates the project NAME in FOLDER (with --named-folder in FOLDER/NAME) as the\n"
     "  new-project wizard does without a template: the name and path checks and their\n"
     "  messages, the folder tree with the files new games receive, the registries and the\n"
     "  project file. A missing FOLDER is made. The wizard's questions (a long name, little\n"
     "  room for paths) are answered no, or as --yes / --no say. A folder that already holds a\n"
     "  project file is refused. --guide draws the first-step guide's initial scene chart.\n"
     "  Prints the project file's path.",
     runNew}};

}  // namespace

}  // namespace yumetsu
