#pragma once
// Reading a project file "*.rpj": the one way every project is opened (the editor, the edit
// history's undo, the command line). After the magic "2JPR" and the project settings, the node
// records are read into a new node manager in three steps, the same for every file:
//   1. read: every record becomes a node; its parent and list ids are kept as stored;
//   2. link: every stored id becomes a reference to its node; ids that name no node are
//      repaired away (the nodes that hang on them go too, and the caller says so);
//   3. check: the tree is validated once (see NodeTreeCheck) before any node is handed out.
// Every count and length is bounded by the bytes present; a malformed, truncated or too new
// file is refused with ProjectFormatException and nothing of it is handed out.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/fc_string.h"
#include "scenario/loomer_project.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

class Prompter;
class RecordReader;

// What a project file holds once read.
struct ProjectContent {
  std::unique_ptr<LoomerProject> settings;
  std::unique_ptr<UxNodeManager> nodes;
  int32_t settingsVersion = 0;       // as stored: 1 or 2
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

// How a node manager block was read.
enum class NodeBlockRead {
  Complete,  // every stored id named a node
  Repaired,  // ids that named no node were dropped, with the nodes that hung on them
};

// Replaces manager's nodes with the node manager block at in: idRoot, idCounter, the record
// count, then the records. Ids that name no loaded node are dropped with the node that holds
// them as its parent (and its subtree, and the arrows that lose an end): Repaired. Ids of -1 in
// lists are dropped silently. refLink members that are the node itself, the root or an
// ancestor are dropped. The tree is then validated (NodeTreeCheck). A malformed, truncated or
// too new block throws ProjectFormatException and leaves the manager empty. The command lines
// are kept as stored and each is read into its record on first use (see CommandSlot).
NodeBlockRead readNodeBlock(RecordReader& in, UxNodeManager& manager);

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

}  // namespace yumetsu
