#pragma once
// Creating a project into the open session: without a template (a fresh chart in a new folder
// tree) or from a template project (its archive expanded into the folder). Either way the
// registries are loaded and the project is saved; a failure leaves the session without a
// project. File errors the user gave up on throw the file layer's exceptions.

#include <cstdint>
#include <functional>

#include "core/fc_string.h"
#include "production/project_tree.h"

namespace yumetsu {

class ProjectSession;
class Progress;
class Prompter;

// A template project as the template picker gives it.
struct TemplateChoice {
  FCString title;
  int32_t flags = 0;
  // Bit 0: the project takes the template's title as its name, unchangeably.
  bool protectsName() const { return (flags & 1) != 0; }
};

struct CreationServices {
  Prompter& prompter;
  Progress& progress;
  FCString dataFolder;  // the installation's "data\", ending in "\"
  MissingFolder missingFolder = MissingFolder::Ask;
  // Expands the template's archive into the folder (theme and template packages); true on
  // success. Unset: no template can be used.
  std::function<bool(const TemplateChoice& choice, const FCString& folder)> expandTemplate;
};

struct CreationResult {
  bool created = false;
  MakeTreeResult tree;   // creation without a template
  FCString projectFile;  // the saved project file
  explicit operator bool() const { return created; }
};

// Resets the project state and settings, sets name, folder and file name, makes the tree; on
// success loads the session's registries (their default files are written) and saves the project with
// its fresh scene chart (the root and its start node). A folder that holds a project file is
// reported (group 0 number 121), a folder that cannot be made too.
CreationResult createProject(ProjectSession& session, const FCString& folder, const FCString& name,
                             CreationServices& services);

// Expands the template into folder; on success resets the project state, moves the first
// "*.rpj" of the folder to name + ".rpj", opens it, sets the name and file name, loads the
// registries, writes the runtime configuration without a start entry and saves the project.
CreationResult createFromTemplate(ProjectSession& session, const TemplateChoice& choice,
                                  const FCString& folder, const FCString& name,
                                  CreationServices& services);

}  // namespace yumetsu
