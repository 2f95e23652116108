#pragma once
// Where a command writes a file into a project folder: the one check every writer of a
// project's files makes before it writes (the runtime configuration, the scenario files, the
// project file itself). The path is joined inside the project folder and refused when any part
// of it that exists (a folder on the way, the file itself) leads out of the folder, or when the
// file exists and may not be written. Read-only is decided from the file's bits
// (file_tests::mayWrite), so root is refused a read-only file as anyone else is.

#include <optional>

#include "core/fc_string.h"

namespace yumetsu {

// Why a file of a project is not written.
enum class OutputRefusal {
  Outside,   // the path, or a part of it that exists, leads out of the project folder
  ReadOnly,  // the file is read-only, or this user may not write it
  BadPath,   // the path names no file inside a folder (absolute, "..", not CP932 text)
  NoFolder,  // the project folder does not exist
};

struct ProjectOutput {
  FCString path;  // project folder + relative: the file to write (also when refused)
  std::optional<OutputRefusal> refusal;

  explicit operator bool() const { return !refusal; }
};

// The file relative (a stored path such as "game\yumerun.configuration") of the project in
// projectFolder, checked as above. A file that does not exist yet is fine when its folder lies
// inside the project (a missing folder is the writer's to create).
[[nodiscard]] ProjectOutput resolveProjectOutput(const FCString& projectFolder,
                                                 const FCString& relative);

// The system's words for a refusal of the file at path (CP932): one text per cause, the same
// whichever command writes.
[[nodiscard]] FCString outputRefusalText(OutputRefusal refusal, const FCString& path);

}  // namespace yumetsu
