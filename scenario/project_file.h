#pragma once
// Writing the project file "*.rpj": the magic "2JPR", the project settings, then the node
// manager block (reading it is project_reader.h). Writing goes through a temporary file in the
// same folder that is flushed and renamed over the old file, so a failed save leaves the old
// file as it was.

#include <string>
#include <string_view>

#include "core/atomic_file.h"
#include "core/fc_string.h"
#include "scenario/loomer_project.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

class Prompter;

// The four bytes that open every project file.
inline constexpr std::string_view kProjectMagic = "2JPR";

// The file's bytes: magic, settings (version 2), nodes. sizeHint (the size the file is
// expected to have, 0 for none) saves the string's regrowth.
std::string projectBytes(const LoomerProject& settings, const UxNodeManager& nodes,
                         size_t sizeHint = 0);
// Writes the project to path atomically (core/atomic_file.h: a link at path is followed and
// kept, the old file's permissions stay; Scratch skips the flushes, for undo snapshots).
// Failures throw (CannotOpenException, CannotWriteException) after the file layer's retry
// box; the old file is then untouched and no temporary file is left behind.
void writeProjectFile(const FCString& path, const LoomerProject& settings,
                      const UxNodeManager& nodes, Prompter& prompter,
                      FileDurability durability = FileDurability::Flushed);
// The same for the bytes projectBytes gave (the edit history writes them while it reloads).
void writeProjectBytes(const FCString& path, std::string_view bytes, Prompter& prompter,
                       FileDurability durability = FileDurability::Flushed);

// Before the first save over a project file that was mended on reading (ProjectRepairs): keeps
// the file as it is beside it, as path + ".damaged" (".damaged.2", ".damaged.3", … when that
// name is taken), so that the mends never cost the user the original. A hard link where the file
// system allows, else a copy. Returns the kept path; throws CannotWriteException (naming the
// kept path) when it cannot be kept, and the save must then not go on.
FCString keepDamagedOriginal(const FCString& path);

}  // namespace yumetsu
