#pragma once
// Making a new project's folder tree: the creation list run under a project folder, with the
// question for a missing folder and a progress step per list entry.
//
// A project is never made in a folder that already holds a project file ("*.rpj"), whatever
// its name: nothing of another project is overwritten or shared. A source the installation
// does not hold (the runtime player and its libraries, which are not part of this system) is
// passed over without an error.

#include <optional>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class Progress;
class Prompter;

enum class MakeTreeStatus {
  Made,             // the list ran to its end
  ExistingProject,  // the folder holds a project file: nothing was changed
  FolderRefused,    // the folder is missing and the user did not want it made
  FolderFailed,     // a folder could not be created (failedPath)
  CopyFailed,       // a copy was aborted (failedPath); the file layer has said why
  Cancelled,        // the progress window was cancelled
};

// What to do when the project folder does not exist.
enum class MissingFolder {
  Ask,     // "指定されたフォルダはありません。…" with Yes and No
  Create,  // the caller named the folder to be made (a command line)
};

struct MakeTreeResult {
  MakeTreeStatus status = MakeTreeStatus::Made;
  FCString failedPath;               // the folder or source of a failure
  std::vector<FCString> passedOver;  // sources the installation does not hold
  explicit operator bool() const { return status == MakeTreeStatus::Made; }
};

// The first project file ("*.rpj", case ignored) in folder, in byte order of the names.
std::optional<FCString> findProjectFile(const FCString& folder);

// Runs the creation list under folder (a missing trailing "\" is added) with the sources taken
// from dataFolder (the installation's "data\", ending in "\"). Copies overwrite. The progress
// window is titled "リソースの作成中です"; its first step shows "リソースを作成しています", then
// each list step shows source + "作成中" or source + " -> " + destination.
MakeTreeResult makeTree(const FCString& folder, const FCString& dataFolder, Prompter& prompter,
                        Progress& progress, MissingFolder missing = MissingFolder::Ask);

// folder with a trailing "\" (double-byte aware: "表" ends in the byte 0x5C but is no separator).
FCString withTrailingSeparator(const FCString& folder);

}  // namespace yumetsu
