#pragma once
// Reading a project file "*.rpj": the one way every project is opened (the editor, the edit
// history's undo, the command line). After the magic "2JPR" and the project settings, the node
// records are read into a new node manager in three steps, the same for every file:
//   1. read: every record becomes a node; its parent and list ids are kept as stored;
//   2. link: every stored id becomes a reference to its node; ids that name no node are
//      repaired away (the nodes that hang on them go too, and the caller says so);
//   3. check: the tree is validated once (see NodeTreeCheck) before any node is handed out.
// A damaged tree is mended where a mend loses no more than the broken part (an id naming no
// node, an arrow without source or target, a root named by another id, an id counter below an
// id in use); every mend is listed in ProjectRepairs for the caller to show. Every count and
// length is bounded by the bytes present; a malformed, truncated or too new file (cycles,
// duplicate ids, a tree that cannot be walked) is refused with ProjectFormatException and
// nothing of it is handed out.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fc_string.h"
#include "scenario/loomer_project.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

class Prompter;
class RecordReader;

// What the reader mended to open a damaged file, each mend one sentence of the system's own.
// A repaired project must never pass for a sound one: callers show every line, and the first
// save over the file keeps the damaged original beside it (keepDamagedOriginal, project_file.h).
class ProjectRepairs {
public:
  static constexpr size_t kListed = 100;  // mends beyond these are counted in one last line

  enum class Kind {
    UnresolvedId,  // a stored id named no node: the reference went (with the node, for a parent)
    ArrowEnd,      // an arrow without source or target went
    Root,          // the root was named by another id
    IdCounter,     // the id counter was raised above the ids in use
  };
  struct Mend {
    Kind kind;
    int32_t nodeId;  // the node it concerns (which may be gone)
    FCString text;
  };

  void add(Kind kind, int32_t nodeId, FCString text);
  bool any() const { return count_ != 0; }
  size_t count() const { return count_; }
  // The first kListed mends.
  const std::vector<Mend>& listed() const { return listed_; }
  // Every mend in the order made; past kListed, one line counting the rest.
  std::vector<FCString> lines() const;
  // The lines under the heading "壊れた箇所を修復して読み込みました。", one per line.
  FCString report() const;

  bool unresolvedAddresses = false;  // some stored ids named no node

private:
  std::vector<Mend> listed_;
  size_t count_ = 0;
};

// What a project file holds once read.
struct ProjectContent {
  std::unique_ptr<LoomerProject> settings;
  std::unique_ptr<UxNodeManager> nodes;
  int32_t settingsVersion = 0;  // as stored: 1 or 2
  ProjectRepairs repairs;       // empty for a sound file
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
  Complete,  // the tree was sound
  Repaired,  // something was mended (see readNodeBlock)
};

// Replaces manager's nodes with the node manager block at in: idRoot, idCounter, the record
// count, then the records. Mends, each added to repairs (when given), and then Repaired:
//   - an id that names no loaded node is dropped; a node holding it as its parent goes with its
//     subtree;
//   - an arrow without source or target goes (so does one whose end went);
//   - the node without parent is the root whatever its id, also when idRoot names another;
//   - an id counter at or below an id in use is raised above the largest id.
// Ids of -1 in lists are dropped silently, and so are refLink members that are the node itself,
// the root or an ancestor. The tree is then validated (NodeTreeCheck). A malformed, truncated or
// too new block throws ProjectFormatException and leaves the manager empty. The command lines
// are kept as stored and each is read into its record on first use (see CommandSlot).
NodeBlockRead readNodeBlock(RecordReader& in, UxNodeManager& manager,
                            ProjectRepairs* repairs = nullptr);

// The project dump of a file for debugging. When the file starts with the magic, settings
// receive its settings record and out the node manager block: the dash lines, " UxModeManager",
// idRoot, idCounter and the record count, then every record in the stored form of the node
// dump; the result is the settings version. Otherwise out receives
// "プロジェクトファイルではありません。\n" + path and the result is nothing. A file that breaks off
// or is malformed throws ProjectFormatException with what was dumped so far left in out.
//
// With flush, the dump is handed out as it goes: whenever out holds at least kDumpChunkBytes
// after a record, flush receives it with the settings version and out is emptied (settings is
// filled by then), so a dump of any size needs about one chunk at a time. What is left stays
// in out.
inline constexpr size_t kDumpChunkBytes = size_t{1} << 20;
using DumpFlush = std::function<void(FCString& out, int32_t settingsVersion)>;
std::optional<int32_t> dumpProjectFile(const FCString& path, Prompter& prompter,
                                       LoomerProject& settings, FCString& out,
                                       const DumpFlush& flush = {});
// The dump of the content after the magic; the settings version.
int32_t dumpProjectContent(RecordReader& in, LoomerProject& settings, FCString& out,
                           const DumpFlush& flush = {});

}  // namespace yumetsu
