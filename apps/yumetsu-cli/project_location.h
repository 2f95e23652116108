#pragma once
// The folder a project file really lies in, as the framework's folder path (ending in "\"),
// for the commands that read the project's other files.

#include <optional>
#include <string_view>

#include "core/fc_string.h"

// The folder of the project file named by a command-line argument (UTF-8); nothing when the
// folder's name cannot be held in CP932.
std::optional<FCString> projectFolderOf(std::string_view argument);
