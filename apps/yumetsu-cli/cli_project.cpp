/*
 * Opens project files for the CLI commands and keeps what they open alive until the process exits.
 * openCliProject converts the argument to CP932, finds the file's real folder, claims the file
 * when the command writes, reads it, reports any mends and then, unless skipped, loads the
 * character file beside it. Whatever opens is handed to a store that is never freed. Write claims
 * share a process-wide lock list. reportRepairs sets the flag that projectRepaired reads, so a
 * command asks for its status only after opening.
 */
#include "apps/yumetsu-cli/cli_project.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "core/diagnostic.h"
#include "core/fc_path_name.h"
#include "core/file_tests.h"
#include "core/lock_file.h"
#include "core/message_catalog.h"
#include "core/native_path.h"
#include "core/project_output.h"
#include "registry/ux_resource_registry.h"
#include "scenario/loomer_project.h"
#include "scenario/project_format_error.h"
#include "scenario/project_session.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

// The folder the project file named by argument really lies in, ending in "\"; nothing when
// its name cannot be held in CP932.
std::optional<FCString> projectFolderOf(const std::string& argument) {
  // A relative argument is made absolute against the current folder; if that fails, nothing is
  // returned. Its parent is the folder, so "game.rpj" gives the current folder.
  std::error_code error;
  std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(argument), error);
  if (error) return std::nullopt;
  return fromNativeFolder(file.parent_path().string());
}

}  // namespace

std::optional<ProjectSceneArguments> readProjectSceneArguments(int argc, char** argv,
                                                               const char* command,
                                                               const char* usage) {
  // Each fault prints the command, the reason and the usage, then yields nothing for the caller to
  // return.
  const auto fault = [&](const char* why) {
    std::fprintf(stderr, "%s: %s\nusage: %s\n", command, why, usage);
    return std::nullopt;
  };
  ProjectSceneArguments arguments;
  for (int i = 0; i < argc; ++i) {
    // "--scene" takes the next argument whatever it is, so "--scene -x" names the scene "-x"; when
    // it is given twice, the last one counts.
    if (std::strcmp(argv[i], "--scene") == 0) {
      if (i + 1 >= argc) return fault("--scene needs a scene name");
      arguments.scene = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return fault("unknown option");
    } else if (arguments.file != nullptr) {
      return fault("expected one project file");
    } else {
      arguments.file = argv[i];
    }
  }
  if (arguments.file == nullptr) return fault("expected a project file");
  return arguments;
}

MessageGroupContext CliProject::messageContext() const {
  // The novel style is one bit of the settings' option bits.
  const LoomerProject& settings = *content.settings;
  return MessageGroupContext{characters, settings.autoDescriptionThreshold,
                             (settings.optionBits & kOptionNovelStyle) != 0};
}

namespace {

// What keepUntilExit keeps: never destroyed (a plain pointer to it is never freed).
struct KeptUntilExit {
  // Each object is held through a unique_ptr, so a pointer handed out stays valid when a vector
  // grows.
  std::vector<std::unique_ptr<CliProject>> projects;
  std::vector<std::unique_ptr<ProjectContent>> contents;
};

KeptUntilExit& kept() {
  // The store is allocated and never deleted, so no destructor walks the kept projects at exit,
  // and the static pointer keeps them reachable.
  static KeptUntilExit* everything = new KeptUntilExit;
  return *everything;
}

}  // namespace

ProjectContent& keepUntilExit(ProjectContent content) {
  kept().contents.push_back(std::make_unique<ProjectContent>(std::move(content)));
  return *kept().contents.back();
}

CliProject* keepUntilExit(std::unique_ptr<CliProject> project) {
  kept().projects.push_back(std::move(project));
  return kept().projects.back().get();
}

namespace {

// The locks of the files this process writes: released (their files removed) when it exits.
std::vector<LockFile>& heldLocks() {
  // Unlike kept(), this local static is destroyed at exit, which is when the held locks are let
  // go.
  static std::vector<LockFile> locks;
  return locks;
}

// Set by reportRepairs and read by projectRepaired.
bool repairedProjectOpened = false;

}  // namespace

bool claimForWriting(const FCString& target, CliPrompter& prompter) {
  // The project file is a file of the folder it is named in, checked as every project file is.
  const FCPathName named(target);
  FCString folder = named.folderPart();
  // A bare name has no folder part, so it is checked in the current folder: "game.rpj" is checked
  // as "game.rpj" in ".\".
  if (folder.empty()) folder = FCString(".\\");
  const ProjectOutput output = resolveProjectOutput(folder, named.fileNamePart());
  if (output.refusal) {
    prompter.report(outputRefusalText(*output.refusal, target));
    return false;
  }
  const NativePath native = toNativePath(target, CaseLookup::Exact);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(native.path, error);
  // A name that cannot be converted or made absolute takes no lock; the claim passes, and the
  // write reports its own failure.
  if (!native || error) return true;  // the write itself will fail and say why
  // A file this process has already claimed matches by lock-file path and is claimed again without
  // a second lock.
  for (const LockFile& held : heldLocks())
    if (held.path() == ProjectSession::lockFilePath(absolute.string())) return true;
  LockFile lock;
  if (!ProjectSession::takeProjectLock(lock, absolute.string(), target, prompter)) return false;
  // Only a lock actually held is kept in the list.
  if (lock.held()) heldLocks().push_back(std::move(lock));
  return true;
}

void reportRepairs(const ProjectContent& content, CliPrompter& prompter) {
  // With no mends, nothing is printed and the flag stays as it was.
  if (!content.repairs.any()) return;
  repairedProjectOpened = true;
  prompter.report(FCString(scenario_texts::kRepairedProject));
  for (const FCString& line : content.repairs.lines()) prompter.report(line);
}

bool projectRepaired() { return repairedProjectOpened; }

void keepOriginalOfRepaired(const ProjectContent& content, const FCString& source,
                            const FCString& target, CliPrompter& prompter) {
  if (!content.repairs.any() || !file_tests::exists(target)) return;
  const NativePath from = toNativePath(source, CaseLookup::Exact);
  const NativePath to = toNativePath(target, CaseLookup::Exact);
  std::error_code error;
  // The original is kept only when source and target are the same file on disk; equivalent with an
  // error code yields false when it fails, so nothing is kept then.
  if (!from || !to || !std::filesystem::equivalent(from.path, to.path, error)) return;
  const FCString kept = keepDamagedOriginal(target);
  // The name under which the original was kept is put into the message.
  prompter.report(replacePlaceholder(scenario_texts::kDamagedKept, kept.view()));
}

CliProject* openCliProject(const std::string& argument, CliPrompter& prompter, const char* command,
                           CliCharacters characters, CliAccess access) {
  // Both conversions come first; if either fails, the command gets null and nothing has been
  // locked.
  const std::optional<FCString> path = argumentText(argument);
  const std::optional<FCString> folder = projectFolderOf(argument);
  if (!path || !folder) {
    std::fprintf(stderr, "%s: %s: the name cannot be held in CP932\n", command, argument.c_str());
    return nullptr;
  }
  // A writing command claims the file before reading it.
  if (access == CliAccess::Write && !claimForWriting(*path, prompter)) return nullptr;
  auto project = std::make_unique<CliProject>();
  project->path = *path;
  project->folder = *folder;
  try {
    std::optional<ProjectContent> content = readProjectFile(*path, prompter);
    if (!content) {
      std::fprintf(stderr, "%s: %s: not a project file\n", command, argument.c_str());
      return nullptr;
    }
    project->content = std::move(*content);
    // Mends are reported before the characters load, so they print first.
    reportRepairs(project->content, prompter);
    // With Skip, the project is kept with its character table left as constructed.
    if (characters == CliCharacters::Skip) return keepUntilExit(std::move(project));
    // The character file is looked up under the settings folder of the real folder, not of the
    // folder the project file names.
    FCString characterFile = UxResourceRegistry::settingsFolder(*folder);
    characterFile.append(UxCharacterTable::kFileName);
    // Each issue is only reported; it does not stop the project from opening.
    for (const DefinitionIssue& issue : project->characters.load(characterFile, false))
      prompter.report(issue.text);
  } catch (const ProjectFormatException& refused) {
    prompter.report(refused.message());
    return nullptr;
  } catch (const Diagnostic& failed) {
    // If a box has already been printed for this failure, the diagnostic is not printed a second
    // time.
    if (prompter.shown() == 0) prompter.report(failed.message());
    return nullptr;
  }
  return keepUntilExit(std::move(project));
}

}  // namespace yumetsu
