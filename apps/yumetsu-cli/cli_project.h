#pragma once
// A project opened by a command that works on its scenario: the file's content, the folder the
// file really lies in (the project's other files are found there, whatever folder the file
// names), and the characters registered beside it.

#include <memory>
#include <optional>
#include <string>

#include "core/fc_string.h"
#include "registry/ux_character_table.h"
#include "scenario/message_group_text.h"
#include "scenario/project_file.h"
#include "scenario/project_reader.h"

namespace yumetsu {

class CliPrompter;

struct CliProject {
  ProjectContent content;
  FCString path;    // the project file (CP932)
  FCString folder;  // its real folder, ending in "\"
  UxCharacterTable characters;

  // The character registry and the project's message options.
  MessageGroupContext messageContext() const;
};

// The arguments "PROJECT.rpj [--scene NAME]" of the commands that work on a project's scenes.
struct ProjectSceneArguments {
  const char* file = nullptr;
  std::optional<std::string> scene;  // as typed (UTF-8)
};

// Reads them; nothing, with the fault and the usage on standard error, when they do not fit.
std::optional<ProjectSceneArguments> readProjectSceneArguments(int argc, char** argv,
                                                               const char* command,
                                                               const char* usage);

enum class CliCharacters { Read, Skip };

// Opens the project file named by argument (UTF-8) and, unless skipped, reads its characters (a
// missing file gives the system characters; lines not taken are reported; nothing is written).
// Null, with the reason on standard error, when it cannot be read. The project is kept until the
// process ends (see keepUntilExit).
CliProject* openCliProject(const std::string& argument, CliPrompter& prompter, const char* command,
                           CliCharacters characters = CliCharacters::Read);

// Keeps an open project until the process ends, without tearing it down: a command ends right
// after its job, and the system takes back the memory of a project of a million nodes at once,
// where destroying it node by node would cost the user a noticeable wait. What is kept stays
// reachable, so leak checkers do not count it.
ProjectContent& keepUntilExit(ProjectContent content);
CliProject* keepUntilExit(std::unique_ptr<CliProject> project);

}  // namespace yumetsu
