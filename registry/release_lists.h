#pragma once
// The release lists "common.files.txt" and "theme.files.txt" in "project\settings\": extra
// files the release copies into the game. Each non-empty, non-comment line is one entry: an
// entry beginning with "@" is passed on unchanged, one holding ":" is already absolute, any
// other is relative to the game folder and gets project folder + "game\" in front. A relative
// entry with a ".." component, or one starting with "\" or "/", would leave the game folder:
// it is reported and not taken.

#include <string_view>

#include "core/fc_string.h"
#include "registry/definition_file.h"

namespace yumetsu {

struct ReleaseListRead {
  int entries = 0;          // lines taken
  DefinitionIssues issues;  // lines refused
};

// Appends the entries of one list's text to list, each followed by "\n".
ReleaseListRead readReleaseList(std::string_view text, const FCString& projectFolder,
                                FCString& list);

// Reads "common.files.txt", then "theme.files.txt", from projectFolder + "project\settings\"
// into list; a missing file contributes nothing.
ReleaseListRead readReleaseLists(const FCString& projectFolder, FCString& list);

}  // namespace yumetsu
