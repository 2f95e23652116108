#pragma once
// The editor installation's "data\" folder on this platform: the read-only program data folder
// (core/app_folders.h). Paths of the installation ("data\res\init\readme.txt") are resolved
// against it.

#include <optional>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

// The program data folder in the framework's form, ending in "\"; nothing when its name cannot
// be held in CP932.
std::optional<FCString> editorDataFolder();

// installationPath ("data\..." relative to the editor's program) under dataFolder (the folder
// that stands for "data\", ending in "\"). A path outside "data\" is taken relative to
// dataFolder as it is.
FCString installedPath(const FCString& dataFolder, std::string_view installationPath);

}  // namespace yumetsu
