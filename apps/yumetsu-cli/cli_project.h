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
// Whether the command writes the project file back.
enum class CliAccess { Read, Write };

// Opens the project file named by argument (UTF-8) and, unless skipped, reads its characters (a
// missing file gives the system characters; lines not taken are reported; nothing is written).
// Null, with the reason on standard error, when it cannot be read. A command that writes the
// project first claims it (claimForWriting). A project mended on reading has each mend printed,
// and the command ends with the findings status (see projectRepaired). The project is kept until
// the process ends (see keepUntilExit).
CliProject* openCliProject(const std::string& argument, CliPrompter& prompter, const char* command,
                           CliCharacters characters = CliCharacters::Read,
                           CliAccess access = CliAccess::Read);

// Before a command writes the project file target: refuses a file that may not be written
// (core/project_output.h: read-only, or a link leading out of its folder), and takes the
// file's lock (the one the editor takes) until the process ends, so that an editor or another
// command cannot write it meanwhile. False, with the message on standard error, when target may
// not be written now.
bool claimForWriting(const FCString& target, CliPrompter& prompter);

// Prints every mend of a project that was mended on reading, and remembers that one was.
void reportRepairs(const ProjectContent& content, CliPrompter& prompter);
// True once a project mended on reading was opened: the command's status is then at least 1.
bool projectRepaired();

// Before content is written over source, the file it was read from: when it was mended on
// reading, keeps the original beside it (keepDamagedOriginal) and says where.
void keepOriginalOfRepaired(const ProjectContent& content, const FCString& source,
                            const FCString& target, CliPrompter& prompter);

// Keeps an open project until the process ends, without tearing it down: a command ends right
// after its job, and the system takes back the memory of a project of a million nodes at once,
// where destroying it node by node would cost the user a noticeable wait. What is kept stays
// reachable, so leak checkers do not count it.
ProjectContent& keepUntilExit(ProjectContent content);
CliProject* keepUntilExit(std::unique_ptr<CliProject> project);

}  // namespace yumetsu
