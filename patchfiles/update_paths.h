#pragma once
// Path texts of the update utility. Folders are CP932 texts ending in a separator; paths are
// shown in the log with "/" separators, the form the platform's own tools use.

#include <string_view>

#include "core/fc_string.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {

// The folder text with a separator at its end ("\" is added when it has none).
FCString asFolder(std::string_view folder);

// folder + relative as text, without any check (for the log).
FCString joinedText(const FCString& folder, std::string_view relative);

// The path with every "\" separator shown as "/" (double-byte aware).
FCString displayPath(const FCString& path);

// True when the path names an existing folder.
bool isExistingFolder(const FCString& path);

}  // namespace patchfiles
