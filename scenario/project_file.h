#pragma once
// The project file "*.rpj": the magic "2JPR", the project settings, then the node manager
// block. Reading builds a new settings object and a new node table and hands them out only
// when the whole file was read and its tree validated; writing goes through a temporary file
// in the same folder that is flushed and renamed over the old file, so a failed save leaves
// the old file as it was.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/atomic_file.h"
#include "core/fc_string.h"
#include "scenario/loomer_project.h"
#include "scenario/ux_node_manager.h"

class Prompter;
class RecordReader;

// The four bytes that open every project file.
inline constexpr std::string_view kProjectMagic = "2JPR";

// What a project file holds once read.
struct ProjectContent {
  std::unique_ptr<LoomerProject> settings;
  std::unique_ptr<UxNodeManager> nodes;
  int32_t settingsVersion = 0;   // as stored: 1 or 2
  bool unresolvedAddresses = false;  // ids naming no node were dropped (the caller says so)
};

// Reads the file at path (its retry box through prompter). Nothing when its first four bytes
// are not the magic. A file that cannot be opened throws CannotOpenException; a too new,
// truncated or malformed one ProjectFormatException.
std::optional<ProjectContent> readProjectFile(const FCString& path, Prompter& prompter);
// The same for the bytes of a file.
std::optional<ProjectContent> readProjectBytes(std::string_view bytes);
// The content after the magic, at in.
ProjectContent readProjectContent(RecordReader& in);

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

// The project dump of a file for debugging. When the file starts with the magic, settings
// receive its settings record and out the node manager block: the dash lines, " UxModeManager",
// idRoot, idCounter and the record count, then every record in the stored form of the node
// dump; the result is the settings version. Otherwise out receives
// "プロジェクトファイルではありません。\n" + path and the result is nothing. A file that breaks off
// or is malformed throws ProjectFormatException with what was dumped so far left in out.
std::optional<int32_t> dumpProjectFile(const FCString& path, Prompter& prompter,
                                       LoomerProject& settings, FCString& out);
// The dump of the content after the magic; the settings version.
int32_t dumpProjectContent(RecordReader& in, LoomerProject& settings, FCString& out);
