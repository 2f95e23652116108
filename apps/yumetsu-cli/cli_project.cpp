#include "apps/yumetsu-cli/cli_project.h"

#include <cstdio>
#include <optional>

#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/project_location.h"
#include "core/diagnostic.h"
#include "registry/ux_resource_registry.h"
#include "scenario/loomer_project.h"
#include "scenario/project_format_error.h"

MessageGroupContext CliProject::messageContext() const {
  const LoomerProject& settings = *content.settings;
  return MessageGroupContext{characters, settings.autoDescriptionThreshold,
                             (settings.optionBits & kOptionNovelStyle) != 0};
}

std::unique_ptr<CliProject> openCliProject(const std::string& argument, CliPrompter& prompter,
                                           const char* command) {
  const std::optional<FCString> path = argumentText(argument);
  const std::optional<FCString> folder = projectFolderOf(argument);
  if (!path || !folder) {
    std::fprintf(stderr, "%s: %s: the name cannot be held in CP932\n", command, argument.c_str());
    return nullptr;
  }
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
    FCString characters = UxResourceRegistry::settingsFolder(*folder);
    characters.append(UxCharacterTable::kFileName);
    for (const DefinitionIssue& issue : project->characters.load(characters, false))
      prompter.report(issue.text);
  } catch (const ProjectFormatException& refused) {
    prompter.report(refused.message());
    return nullptr;
  } catch (const Diagnostic& failed) {
    if (prompter.shown() == 0) prompter.report(failed.message());
    return nullptr;
  }
  return project;
}
