#include "scenario/ux_node_manager.h"

#include <algorithm>

#include "core/integer_text.h"
#include "scenario/command_catalog.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/layout_picture.h"
#include "scenario/node_dump.h"
#include "scenario/node_manager_owner.h"
#include "scenario/node_tree_check.h"
#include "scenario/numbered_text.h"
#include "scenario/project_format_error.h"
#include "scenario/record_reader.h"
#include "scenario/record_writer.h"
#include "scenario/stored_tree.h"
#include "scenario/text_pool.h"
#include "scenario_texts.h"

namespace {

// The question id is the second comma field of a choice branch's parameters.
constexpr int kQuestionIdField = 1;

int32_t questionIdOf(std::string_view params) {
  size_t start = 0;
  for (int field = 0; field < kQuestionIdField; ++field) {
    const size_t comma = params.find(',', start);  // ',' is never a trail byte
    if (comma == std::string_view::npos) return readInteger32({});
    start = comma + 1;
  }
  const size_t end = params.find(',', start);
  return readInteger32(params.substr(start, end == std::string_view::npos ? end : end - start));
}

// Finds the loaded node of a stored id: a direct index when the ids are dense, as the editor
// writes them, else a binary search over the ids in ascending order.
class IdLookup {
public:
  explicit IdLookup(std::vector<UxChartNode*> ascending) : sorted_(std::move(ascending)) {
    if (sorted_.empty()) return;
    first_ = sorted_.front()->nodeId;
    const int64_t span = int64_t{sorted_.back()->nodeId} - first_ + 1;
    if (span <= 4 * static_cast<int64_t>(sorted_.size()) + 1024) {
      dense_.assign(static_cast<size_t>(span), nullptr);
      for (UxChartNode* node : sorted_) dense_[static_cast<size_t>(node->nodeId - first_)] = node;
      sorted_.clear();
      sorted_.shrink_to_fit();
    }
  }

  UxChartNode* find(int32_t id) const {
    if (!dense_.empty()) {
      const int64_t index = int64_t{id} - first_;
      return index >= 0 && index < static_cast<int64_t>(dense_.size())
                 ? dense_[static_cast<size_t>(index)]
                 : nullptr;
    }
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), id,
                               [](const UxChartNode* node, int32_t key) { return node->nodeId < key; });
    return it != sorted_.end() && (*it)->nodeId == id ? *it : nullptr;
  }

private:
  std::vector<UxChartNode*> sorted_;
  std::vector<UxChartNode*> dense_;
  int32_t first_ = 0;
};

// Links the nodes of a read while their records come in, so that no pass over the nodes is
// needed afterwards: a stored id of a node already read becomes its reference at once; an id
// still to come leaves its place waiting in a chain of the places that wait for that id (each
// waiting place holds the address of the next), filled in when the node arrives. Ids far
// beyond the number of records (only crafted or very old files hold them) are not chained:
// the read is then left incomplete and the nodes are linked afterwards from the stored ids.
// What a waiting place holds is an even address, never freed as a list's storage, so a read
// that fails half way destroys its nodes safely; an incomplete read clears every link first.
class ReadLinker {
public:
  ReadLinker(const NodeTable& table, uint32_t count)
      : table_(table), waiting_(size_t{count} + count / 4 + 4096, nullptr) {}

  // True while every id read so far was linked or is waiting.
  bool complete() const { return complete_; }

  // node (with its id) was just made: the places waiting for it get it.
  void arrived(UxChartNode& node) {
    const int32_t id = node.nodeId;
    if (id < 0 || static_cast<size_t>(id) >= waiting_.size()) return;
    UxChartNode** place = waiting_[static_cast<size_t>(id)];
    while (place != nullptr) {
      UxChartNode* next = *place;
      *place = &node;
      place = next == chainEnd() ? nullptr : reinterpret_cast<UxChartNode**>(next);
    }
    waiting_[static_cast<size_t>(id)] = nullptr;
  }

  // Links node's parent and lists from its stored ids (in pool).
  void link(UxChartNode& node, const StoredLinks& links, const StoredIdPool& pool) {
    if (!complete_) return;
    if (links.parent != -1) refer(links.parent, &node.parent);
    UxNodeList* lists[StoredLinks::kListCount] = {&node.iNode, &node.oNode, &node.refLink,
                                                  &node.subList};
    uint32_t at = links.first;
    for (int list = 0; list < StoredLinks::kListCount; ++list) {
      const uint32_t count = links.counts[list];
      if (count == 0) continue;
      lists[list]->reserve(count);  // no entry moves while it waits
      for (uint32_t k = 0; k < count; ++k) {
        const int32_t id = pool[at++];
        if (id == -1) {  // "none": the general path drops it
          complete_ = false;
          return;
        }
        if (!refer(id, lists[list]->appendPlaceholder(chainEnd()))) return;
      }
    }
  }

private:
  // The mark that ends a chain of waiting places: an even address that is no node.
  static UxChartNode* chainEnd() { return reinterpret_cast<UxChartNode*>(&chainEndMark_); }

  // place receives the node of id now or when it arrives; false (incomplete) for an id that
  // cannot wait.
  bool refer(int32_t id, UxChartNode** place) {
    if (UxChartNode* node = table_.find(id)) {
      *place = node;
      return true;
    }
    if (id < 0 || static_cast<size_t>(id) >= waiting_.size()) {
      complete_ = false;
      return false;
    }
    UxChartNode**& first = waiting_[static_cast<size_t>(id)];
    *place = first != nullptr ? reinterpret_cast<UxChartNode*>(first) : chainEnd();
    first = place;
    return true;
  }

  alignas(8) static inline UxChartNode* chainEndMark_ = nullptr;
  const NodeTable& table_;
  BulkVector<UxChartNode**> waiting_;  // by id: the first place waiting for it
  bool complete_ = true;
};

// Clears the parent and lists of nodes, whatever a read left in them.
void unlinkAll(const BulkVector<UxChartNode*>& nodes) {
  for (UxChartNode* node : nodes) {
    node->parent = nullptr;
    node->iNode.clear();
    node->oNode.clear();
    node->refLink.clear();
    node->subList.clear();
  }
}

}  // namespace

UxNodeManager::UxNodeManager(UxNodeManagerOwner* owner) : owner_(owner) {}

UxNodeManager::~UxNodeManager() = default;

// --- the table ----------------------------------------------------------------------------

UxChartNode* UxNodeManager::allocateNode() {
  if (table_.size() > kMaxNodes) return nullptr;
  int32_t candidate;
  do {
    candidate = idCounter_;
    idCounter_ = static_cast<int32_t>(static_cast<uint32_t>(idCounter_) + 1u);
  } while (candidate == -1 || table_.contains(candidate));
  UxChartNode& node = *table_.emplace(candidate, *this);
  if (candidate == 0) root_ = &node;
  if (owner_ != nullptr) {
    const FCString folder = owner_->projectFolder();
    if (!folder.empty()) removeLayoutPicture(folder, candidate);
  }
  return &node;
}

void UxNodeManager::deleteNodeById(int32_t id) {
  UxChartNode* found = table_.find(id);
  if (found == nullptr) return;
  UxChartNode& node = *found;
  if (owner_ != nullptr && node.isCommand()) {
    const int32_t code = node.commandCode();
    if (hasLayoutPicture(code)) {
      const FCString folder = owner_->projectFolder();
      if (!folder.empty()) removeLayoutPicture(folder, id);
    } else if (code == CMD_SELECTBRANCH) {
      owner_->releaseQuestionId(questionIdOf(node.command->params.view()));
    }
  }
  if (root_ == &node) root_ = nullptr;
  table_.erase(id);
}

UxChartNode* UxNodeManager::findNode(int32_t id) const { return table_.find(id); }

void UxNodeManager::clear() {
  referrers_.clear();
  root_ = nullptr;
  table_.clear();
  storedLines_.clear();
  idCounter_ = 0;
}

UxChartNode* UxNodeManager::createRootChart() {
  if (!table_.empty()) return nullptr;
  idCounter_ = 0;
  UxChartNode* root = allocateNode();
  root->setupAsChartMember(0, 0, nullptr, 0, 0);
  root->createStartChild();
  return root;
}

void UxNodeManager::noteReferrer(UxChartNode* node) {
  if (node != nullptr && !node->refLink.empty() &&
      std::find(referrers_.begin(), referrers_.end(), node) == referrers_.end())
    referrers_.push_back(node);
}

void UxNodeManager::forget(UxChartNode* node) { table_.erase(node->nodeId); }

// --- the file -----------------------------------------------------------------------------

void UxNodeManager::write(RecordWriter& out) const {
  out.writeInt32(root_ != nullptr ? root_->nodeId : -1);
  out.writeInt32(idCounter_);
  out.writeUInt32(static_cast<uint32_t>(table_.size()));
  FCString line;
  table_.forEach([&](const UxChartNode& node) { node.writeRecord(out, line); });
}

int UxNodeManager::read(RecordReader& in) {
  clear();
  try {
    const int32_t idRoot = in.readInt32();
    const int32_t storedCounter = in.readInt32();
    const uint32_t count = in.readCount(kMinRecordBytes, "records");
    StoredTree stored;
    TextPool texts;
    stored.reserve(count);  // and room for four ids a record (about three is usual)
    table_.reserve(count);  // the editor's ids run 0 … count-1
    ReadLinker linker(table_, count);
    std::vector<UxChartNode*> withReferrers;
    StoredLinks links;
    for (uint32_t i = 0; i < count; ++i) {
      const int32_t version = UxChartNode::readRecordVersion(in);
      const int32_t id = in.readInt32();
      if (id == -1) throw ProjectFormatException::malformed(scenario_texts::kReservedId);
      UxChartNode* made = table_.emplace(id, *this);
      if (made == nullptr)
        throw ProjectFormatException::malformed(numberedText(scenario_texts::kDuplicateId, {id}));
      linker.arrived(*made);
      made->readRecordAfterId(in, version, links, stored.pool(), texts, &storedLines_);
      stored.add(id, made->isArrow(), links);
      linker.link(*made, links, stored.pool());
      if (links.counts[StoredLinks::kReferrers] != 0) withReferrers.push_back(made);
    }
    idCounter_ = storedCounter;
    // A sound tree as stored is linked already (or, with ids far apart, in one pass now);
    // anything else takes the general path.
    const bool sound = stored.check(idRoot, storedCounter);
    if (sound && linker.complete()) {
      referrers_ = std::move(withReferrers);
      root_ = findNode(0);
      return kReadComplete;
    }
    // The nodes in file order (each stored id names its own node: no id was taken twice).
    BulkVector<UxChartNode*> loaded(stored.size());
    for (uint32_t i = 0; i < stored.size(); ++i) loaded[i] = table_.find(stored.idAt(i));
    unlinkAll(loaded);
    if (sound) {
      linkStoredTree(loaded, stored);
      return kReadComplete;
    }
    const uint64_t unresolved = resolve(loaded, stored.allLinks(), stored.pool());
    NodeTreeCheck::run(*this, idRoot);
    // Dropped nodes were destroyed: loaded is not used past resolve().
    root_ = findNode(0);
    table_.forEach([&](UxChartNode& node) {
      if (!node.refLink.empty()) referrers_.push_back(&node);
    });
    return unresolved == 0 ? kReadComplete : kReadUnresolved;
  } catch (...) {
    clear();
    throw;
  }
}

void UxNodeManager::linkStoredTree(const BulkVector<UxChartNode*>& loaded,
                                   const StoredTree& stored) {
  const StoredIdPool& pool = stored.pool();
  // The nodes lie far beyond the caches; each is asked for a few nodes ahead of its turn.
  constexpr uint32_t kPrefetchNodes = 16;
  for (uint32_t i = 0; i < loaded.size(); ++i) {
    if (i + kPrefetchNodes < loaded.size()) {
      const UxChartNode* ahead = loaded[i + kPrefetchNodes];
      __builtin_prefetch(&ahead->parent, 1);
      __builtin_prefetch(&ahead->subList, 1);
    }
    UxChartNode& node = *loaded[i];
    const uint32_t parent = stored.parentIndex(i);
    node.parent = parent == StoredTree::kNone ? nullptr : loaded[parent];
    const StoredLinks& links = stored.allLinks()[i];
    UxNodeList* lists[StoredLinks::kListCount] = {&node.iNode, &node.oNode, &node.refLink,
                                                  &node.subList};
    uint32_t at = links.first;
    for (int list = 0; list < StoredLinks::kListCount; ++list) {
      lists[list]->reserve(links.counts[list]);
      for (uint32_t k = 0; k < links.counts[list]; ++k)
        lists[list]->append(loaded[stored.indexOf(pool[at++])]);
    }
    if (!node.refLink.empty()) referrers_.push_back(&node);
  }
  root_ = findNode(0);
}

uint64_t UxNodeManager::resolve(const BulkVector<UxChartNode*>& loaded,
                                const BulkVector<StoredLinks>& links,
                                const StoredIdPool& pool) {
  std::vector<UxChartNode*> ascending;
  ascending.reserve(table_.size());
  table_.forEach([&](UxChartNode& node) { ascending.push_back(&node); });
  const IdLookup lookup(std::move(ascending));

  uint64_t unresolved = 0;
  for (size_t i = 0; i < loaded.size(); ++i) {
    UxChartNode& node = *loaded[i];
    const StoredLinks& stored = links[i];
    if (stored.parent != -1) {
      node.parent = lookup.find(stored.parent);
      if (node.parent == nullptr) {
        ++unresolved;
        node.marks_ |= UxChartNode::kOrphan;
      }
    }
    UxNodeList* lists[StoredLinks::kListCount] = {&node.iNode, &node.oNode, &node.refLink,
                                                  &node.subList};
    uint32_t at = stored.first;
    for (int list = 0; list < StoredLinks::kListCount; ++list) {
      lists[list]->reserve(stored.counts[list]);
      for (uint32_t k = 0; k < stored.counts[list]; ++k) {
        const int32_t id = pool[at++];
        if (id == -1) continue;  // "none": dropped without a word
        if (UxChartNode* member = lookup.find(id))
          lists[list]->append(member);
        else
          ++unresolved;
      }
    }
  }
  if (unresolved == 0) return 0;

  // A node whose parent could not be found goes, and with it every node below it. Each parent
  // chain is walked once; a chain that runs into itself is kept for the tree check to refuse.
  std::vector<UxChartNode*> chain;
  for (UxChartNode* start : loaded) {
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
  // An arrow that lost an end goes too, as deleting that end would have taken it.
  auto gone = [](const UxChartNode* node) { return (node->marks_ & UxChartNode::kDropped) != 0; };
  for (UxChartNode* node : loaded) {
    if (!node->isArrow() || gone(node)) continue;
    if (node->iNode.empty() || node->oNode.empty() ||
        std::any_of(node->iNode.begin(), node->iNode.end(), gone) ||
        std::any_of(node->oNode.begin(), node->oNode.end(), gone))
      node->marks_ = UxChartNode::kDropped;
  }
  // Survivors let go of what was dropped; then the dropped are destroyed.
  std::vector<UxChartNode*> dropped;
  for (UxChartNode* node : loaded) {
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
  for (UxChartNode* node : dropped) forget(node);
  return unresolved;
}

// --- enumerations -------------------------------------------------------------------------

namespace {

constexpr uint32_t kInactive = kNodeLink | kNodeStart | kNodeInvalid | NODE_ROOT;

template <class Keep>
int collect(const NodeTable& table, std::vector<UxChartNode*>& out, Keep keep) {
  int found = 0;
  table.forEach([&](UxChartNode& node) {
    if (!keep(node)) return;
    out.push_back(&node);
    ++found;
  });
  return found;
}

}  // namespace

int UxNodeManager::scenesNamed(const FCString& caption, std::vector<UxChartNode*>& out) const {
  return collect(table_, out, [&](const UxChartNode& node) {
    return node.isScene() && node.caption.view() == caption.view();
  });
}

int UxNodeManager::nonLinkScenes(std::vector<UxChartNode*>& out) const {
  return collect(table_, out,
                 [](const UxChartNode& node) { return node.isScene() && !node.has(kNodeLink); });
}

int UxNodeManager::activeCommands(std::vector<UxChartNode*>& out) const {
  return collect(table_, out,
                 [](const UxChartNode& node) { return node.isCommand() && !node.has(kInactive); });
}

int UxNodeManager::activeScenes(std::vector<UxChartNode*>& out) const {
  return collect(table_, out,
                 [](const UxChartNode& node) { return node.isScene() && !node.has(kInactive); });
}

int UxNodeManager::nodesWithCodes(const int32_t* codes, bool skipInvalid,
                                  std::vector<UxChartNode*>& out) const {
  std::vector<int32_t> wanted;
  for (const int32_t* code = codes; *code < CommandCatalog::kCount; ++code) wanted.push_back(*code);
  return collect(table_, out, [&](const UxChartNode& node) {
    if (node.has(kNodeLink) || (skipInvalid && node.has(kNodeInvalid)) || !node.command)
      return false;
    return std::find(wanted.begin(), wanted.end(), node.command->code) != wanted.end();
  });
}

void UxNodeManager::dump(FCString& out) const {
  appendManagerDumpHeader(out, root_);
  table_.forEach([&](const UxChartNode& node) { appendNodeDump(out, node); });
}
