#include "scenario/project_reader.h"

#include <algorithm>
#include <vector>

#include "core/fc_file.h"
#include "scenario/node_dump.h"
#include "scenario/node_tree_check.h"
#include "scenario/numbered_text.h"
#include "scenario/project_file.h"
#include "scenario/project_format_error.h"
#include "scenario/record_reader.h"
#include "scenario/stored_links.h"
#include "scenario/text_pool.h"
#include "scenario_texts.h"

namespace yumetsu {

// Reads one node manager block into a manager: the steps of readNodeBlock. A friend of the
// manager and of its nodes, whose tables and marks it fills.
class NodeBlockReader {
public:
  NodeBlockReader(UxNodeManager& manager, ProjectRepairs& repairs)
      : manager_(manager),
        repairs_(repairs),
        nodes_(ArenaAllocator<UxChartNode*>(scratch_)),
        links_(ArenaAllocator<StoredLinks>(scratch_)),
        ids_(ArenaAllocator<int32_t>(scratch_)) {}

  NodeBlockRead read(RecordReader& in) {
    manager_.clear();
    const size_t mendsBefore = repairs_.count();
    try {
      const int32_t idRoot = in.readInt32();
      const int32_t idCounter = in.readInt32();
      const uint32_t count = in.readCount(UxNodeManager::kMinRecordBytes, "records");
      readRecords(in, count);
      manager_.idCounter_ = idCounter;
      if (link()) repair();
      // The nodes dropped by the repair are gone: nothing below looks at the records' nodes.
      UxChartNode* root = chooseRoot(idRoot);
      raiseIdCounter();
      NodeTreeCheck::run(manager_, root);
      manager_.root_ = root;
      manager_.table_.forEach([&](UxChartNode& node) {
        if (!node.refLink.empty()) manager_.referrers_.push_back(&node);
      });
      return repairs_.count() == mendsBefore ? NodeBlockRead::Complete : NodeBlockRead::Repaired;
    } catch (...) {
      manager_.clear();
      throw;
    }
  }

private:
  void mend(ProjectRepairs::Kind kind, int32_t nodeId, const char* text,
            std::initializer_list<int64_t> values) {
    repairs_.add(kind, nodeId, numberedText(text, values));
  }

  // Step 1: a node for every record, in file order, with its stored links.
  void readRecords(RecordReader& in, uint32_t count) {
    // count is bounded by the bytes present (a record takes at least kMinRecordBytes).
    nodes_.reserve(count);
    links_.reserve(count);
    ids_.reserve(3 * size_t{count});  // an arrow or a command stores about three ids
    manager_.table_.reserve(count);
    TextPool texts;
    for (uint32_t i = 0; i < count; ++i) {
      const int32_t version = UxChartNode::readRecordVersion(in);
      const int32_t id = in.readInt32();
      if (id == -1) throw ProjectFormatException::malformed(scenario_texts::kReservedId);
      UxChartNode* node = manager_.table_.emplace(id, manager_);
      if (node == nullptr)
        throw ProjectFormatException::malformed(numberedText(scenario_texts::kDuplicateId, {id}));
      StoredLinks links;
      node->readRecordAfterId(in, version, links, ids_, texts, &manager_.storedLines_);
      if (links.parent == -1) parentless_.push_back(id);
      largestId_ = std::max(largestId_, static_cast<uint32_t>(id));
      nodes_.push_back(node);
      links_.push_back(links);
    }
  }

  // Step 2: every stored id becomes its node. An id of -1 in a list is dropped without a word;
  // any other id that names no node is dropped and reported, and a node whose parent is such an
  // id is marked an orphan. True when the repair step must run: there were such ids, or an
  // arrow has no source or no target.
  bool link() {
    const NodeTable& table = manager_.table_;
    bool mustRepair = false;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      UxChartNode& node = *nodes_[i];
      const StoredLinks& stored = links_[i];
      if (stored.parent != -1) {
        node.parent = table.find(stored.parent);
        if (node.parent == nullptr) {
          mend(ProjectRepairs::Kind::UnresolvedId, node.nodeId, scenario_texts::kRepairOrphan,
               {node.nodeId, stored.parent});
          repairs_.unresolvedAddresses = mustRepair = true;
          node.marks_ |= UxChartNode::kOrphan;
        }
      }
      UxNodeList* lists[StoredLinks::kListCount] = {&node.iNode, &node.oNode, &node.refLink,
                                                    &node.subList};
      uint32_t at = stored.first;
      for (int list = 0; list < StoredLinks::kListCount; ++list) {
        lists[list]->reserve(stored.counts[list]);
        for (uint32_t k = 0; k < stored.counts[list]; ++k) {
          const int32_t id = ids_[at++];
          if (id == -1) continue;
          if (UxChartNode* member = table.find(id)) {
            lists[list]->append(member);
          } else {
            mend(ProjectRepairs::Kind::UnresolvedId, node.nodeId, scenario_texts::kRepairMissingId,
                 {node.nodeId, id});
            repairs_.unresolvedAddresses = mustRepair = true;
          }
        }
      }
      if (node.isArrow() && (node.iNode.empty() || node.oNode.empty())) mustRepair = true;
    }
    return mustRepair;
  }

  // The repair: an orphan goes, and with it every node below it; an arrow that lost an end (or
  // never had one) goes too, as deleting that end would have taken it. Each parent chain is
  // walked once; a chain that runs into itself is kept for the tree check to refuse.
  void repair() {
    std::vector<UxChartNode*> chain;
    for (UxChartNode* start : nodes_) {
      uint8_t verdict = UxChartNode::kKept;
      for (UxChartNode* node = start; node != nullptr; node = node->parent) {
        if (node->marks_ & (UxChartNode::kKept | UxChartNode::kDropped)) {
          verdict = node->marks_ & (UxChartNode::kKept | UxChartNode::kDropped);
          break;
        }
        if (node->marks_ & UxChartNode::kVisiting) break;
        node->marks_ |= UxChartNode::kVisiting;
        chain.push_back(node);
        if (node->marks_ & UxChartNode::kOrphan) {
          verdict = UxChartNode::kDropped;
          break;
        }
      }
      for (UxChartNode* node : chain) node->marks_ = verdict;
      chain.clear();
    }
    auto gone = [](const UxChartNode* node) { return (node->marks_ & UxChartNode::kDropped) != 0; };
    for (UxChartNode* node : nodes_) {
      if (!node->isArrow() || gone(node)) continue;
      if (node->iNode.empty() || node->oNode.empty() ||
          std::any_of(node->iNode.begin(), node->iNode.end(), gone) ||
          std::any_of(node->oNode.begin(), node->oNode.end(), gone)) {
        node->marks_ = UxChartNode::kDropped;
        mend(ProjectRepairs::Kind::ArrowEnd, node->nodeId, scenario_texts::kRepairArrowEnd,
             {node->nodeId});
      }
    }
    // Survivors let go of what was dropped; then the dropped are destroyed.
    std::vector<UxChartNode*> dropped;
    for (UxChartNode* node : nodes_) {
      if (gone(node)) {
        dropped.push_back(node);
        continue;
      }
      node->marks_ = 0;
      // Below a dropped arrow (which has no children in a sound file): no parent, which the
      // tree check refuses, rather than a reference to a destroyed node.
      if (node->parent != nullptr && gone(node->parent)) node->parent = nullptr;
      auto keep = [&](UxChartNode* member) { return !gone(member); };
      node->iNode.retain(keep);
      node->oNode.retain(keep);
      node->refLink.retain(keep);
      node->subList.retain(keep);
    }
    for (UxChartNode* node : dropped) manager_.table_.erase(node->nodeId);
    nodes_.clear();  // some of them are gone
  }

  // The root is the node without parent, whatever its id. Of several, the one idRoot names (else
  // node 0) is taken, and the tree check refuses the others. Null when none is left.
  UxChartNode* chooseRoot(int32_t idRoot) {
    UxChartNode* chosen = nullptr;
    for (const int32_t id : parentless_) {
      UxChartNode* node = manager_.table_.find(id);
      if (node == nullptr) continue;  // dropped by the repair
      if (chosen == nullptr || id == idRoot || (id == 0 && chosen->nodeId != idRoot))
        chosen = node;
    }
    if (chosen != nullptr && chosen->nodeId != idRoot)
      mend(ProjectRepairs::Kind::Root, chosen->nodeId, scenario_texts::kRepairRoot,
           {idRoot, chosen->nodeId});
    return chosen;
  }

  // Ids are allocated upwards from the counter with unsigned wrapping: it must lie above them.
  void raiseIdCounter() {
    const uint32_t counter = static_cast<uint32_t>(manager_.idCounter_);
    if (manager_.table_.size() == 0 || counter > largestId_) return;
    manager_.idCounter_ = static_cast<int32_t>(largestId_ + 1);
    mend(ProjectRepairs::Kind::IdCounter, static_cast<int32_t>(largestId_),
         scenario_texts::kRepairIdCounter, {counter, largestId_, largestId_ + 1});
  }

  UxNodeManager& manager_;
  ProjectRepairs& repairs_;
  std::vector<int32_t> parentless_;  // ids of the records stored without parent, in file order
  uint32_t largestId_ = 0;           // the largest id read, taken as unsigned
  // The large arrays below live only as long as the read: in blocks of their own, which go back
  // to the system with the reader (a project of a million nodes needs about 100 MB of them).
  BlockArena scratch_;
  // The records in file order: the node made for each, its stored links, and the ids of every
  // list of every record one after another.
  std::vector<UxChartNode*, ArenaAllocator<UxChartNode*>> nodes_;
  std::vector<StoredLinks, ArenaAllocator<StoredLinks>> links_;
  StoredIdPool ids_;
};

NodeBlockRead readNodeBlock(RecordReader& in, UxNodeManager& manager, ProjectRepairs* repairs) {
  ProjectRepairs unlisted;
  return NodeBlockReader(manager, repairs != nullptr ? *repairs : unlisted).read(in);
}

void ProjectRepairs::add(Kind kind, int32_t nodeId, FCString text) {
  if (listed_.size() < kListed) listed_.push_back(Mend{kind, nodeId, std::move(text)});
  ++count_;
}

std::vector<FCString> ProjectRepairs::lines() const {
  std::vector<FCString> lines;
  for (const Mend& mend : listed_) lines.push_back(mend.text);
  if (count_ > listed_.size())
    lines.push_back(
        numberedText(scenario_texts::kRepairMore, {static_cast<int64_t>(count_ - listed_.size())}));
  return lines;
}

FCString ProjectRepairs::report() const {
  FCString text(scenario_texts::kRepairedProject);
  for (const FCString& line : lines()) text.append("\n").append(line);
  return text;
}

namespace {

constexpr const char* kDashLine =
    "\n-----------------------------------------------------------------------";

// True when the next four bytes are the magic; they are used up either way.
bool readMagic(RecordReader& in) {
  if (in.remaining() < static_cast<int64_t>(kProjectMagic.size())) return false;
  return in.readBytes(static_cast<uint32_t>(kProjectMagic.size())) == kProjectMagic;
}

void appendHeaderValue(FCString& out, const char* label, uint32_t value) {
  out.append(label).append(" : ").appendUnsigned(value).append(" (0x");
  out.appendUnsigned(value, 16, 8).append(')');
}

}  // namespace

ProjectContent readProjectContent(RecordReader& in) {
  ProjectContent content;
  content.settings = std::make_unique<LoomerProject>();
  content.settingsVersion = content.settings->readSettings(in);
  content.nodes = std::make_unique<UxNodeManager>();
  readNodeBlock(in, *content.nodes, &content.repairs);
  return content;
}

std::optional<ProjectContent> readProjectFile(const FCString& path, Prompter& prompter) {
  FCFile file(prompter);
  file.open(path, FileCreation::OpenExisting, kFileRead, kShareRead);
  RecordReader in(file);
  if (!readMagic(in)) return std::nullopt;
  return readProjectContent(in);
}

std::optional<ProjectContent> readProjectBytes(std::string_view bytes) {
  RecordReader in(bytes);
  if (!readMagic(in)) return std::nullopt;
  return readProjectContent(in);
}

int32_t dumpProjectContent(RecordReader& in, LoomerProject& settings, FCString& out,
                           const DumpFlush& flush) {
  const int32_t version = settings.readSettings(in);
  out.append(kDashLine).append("\n UxModeManager").append(kDashLine);
  const int32_t idRoot = in.readInt32();
  appendHeaderValue(out, "\nidRoot", static_cast<uint32_t>(idRoot));
  const int32_t idCounter = in.readInt32();
  appendHeaderValue(out, "\nidCounter", static_cast<uint32_t>(idCounter));
  const uint32_t count = in.readCount(UxNodeManager::kMinRecordBytes, "records");
  appendHeaderValue(out, "\ndata size", count);
  UxNodeManager scratchManager;
  BlockArena scratch;
  StoredIdPool ids{ArenaAllocator<int32_t>(scratch)};
  for (uint32_t i = 0; i < count; ++i) {
    UxChartNode scratch(scratchManager);
    StoredLinks links;
    ids.clear();
    scratch.readRecord(in, links, ids);
    appendStoredNodeDump(out, scratch, links, ids);
    if (flush && static_cast<size_t>(out.length()) >= kDumpChunkBytes) {
      flush(out, version);
      out.clear();
    }
  }
  return version;
}

std::optional<int32_t> dumpProjectFile(const FCString& path, Prompter& prompter,
                                       LoomerProject& settings, FCString& out,
                                       const DumpFlush& flush) {
  FCFile file(prompter);
  file.open(path, FileCreation::OpenExisting, kFileRead, kShareRead);
  RecordReader in(file);
  if (!readMagic(in)) {
    out = scenario_texts::kNotAProject;
    out.append("\n").append(path);
    return std::nullopt;
  }
  return dumpProjectContent(in, settings, out, flush);
}

}  // namespace yumetsu
