/*
 * Keeps the table of chart nodes keyed by id: it allocates ids, destroys nodes along with their
 * layout pictures and question ids, writes the table and filters nodes into lists. allocateNode
 * hands out ids from idCounter_ onward, and id 0 becomes root_. deleteNodeById clears root_ when
 * the root goes, so root() never points at a destroyed node. Every enumeration goes through
 * collect, which appends matches to the caller's vector in table order.
 */
#include "scenario/ux_node_manager.h"

#include <algorithm>

#include "core/integer_text.h"
#include "scenario/command_catalog.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/layout_picture.h"
#include "scenario/node_dump.h"
#include "scenario/node_manager_owner.h"
#include "scenario/record_writer.h"

namespace yumetsu {

namespace {

// The question id is the second comma field of a choice branch's parameters.
constexpr int kQuestionIdField = 1;

// Skips kQuestionIdField commas, then reads up to the next comma or the end. For "3,17,x", start
// becomes 2 and end 4, so "17" is read and 17 is returned.
int32_t questionIdOf(std::string_view params) {
  size_t start = 0;
  for (int field = 0; field < kQuestionIdField; ++field) {
    const size_t comma = params.find(',', start);  // ',' is never a trail byte
    if (comma == std::string_view::npos) return readInteger32({});
    start = comma + 1;
  }
  const size_t end = params.find(',', start);
  // When end is npos, that npos is passed as the length, so substr takes the rest of the text.
  return readInteger32(params.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

UxNodeManager::UxNodeManager(UxNodeManagerOwner* owner) : owner_(owner) {}

UxNodeManager::~UxNodeManager() = default;

// --- the table ----------------------------------------------------------------------------

UxChartNode* UxNodeManager::allocateNode() {
  if (table_.size() > kMaxNodes) return nullptr;
  int32_t candidate;
  // Counting through uint32_t lets the counter wrap from the largest int32_t to the smallest
  // without signed overflow. Id -1 and ids in use are skipped: with idCounter_ 5 and id 5 taken,
  // the node gets 6 and the counter ends at 7.
  do {
    candidate = idCounter_;
    idCounter_ = static_cast<int32_t>(static_cast<uint32_t>(idCounter_) + 1u);
  } while (candidate == -1 || table_.contains(candidate));
  UxChartNode& node = *table_.emplace(candidate, *this);
  if (candidate == 0) root_ = &node;
  if (owner_ != nullptr) {
    const FCString folder = owner_->projectFolder();
    // A picture left under this id by an earlier node would otherwise show up for the new one.
    if (!folder.empty()) removeLayoutPicture(folder, candidate);
  }
  return &node;
}

void UxNodeManager::deleteNodeById(int32_t id) {
  UxChartNode* found = table_.find(id);
  if (found == nullptr) return;
  UxChartNode& node = *found;
  // The command code picks the cleanup: a layout picture file for codes that have one, and
  // otherwise a released question id for a choice branch.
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
  // referrers_ holds pointers into the table, so it is emptied before the nodes go.
  referrers_.clear();
  root_ = nullptr;
  table_.clear();
  storedLines_.clear();
  idCounter_ = 0;
}

UxChartNode* UxNodeManager::createRootChart() {
  if (!table_.empty()) return nullptr;
  // The reset makes allocateNode try id 0 first, which on an empty table sets root_.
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

// --- the file -----------------------------------------------------------------------------

void UxNodeManager::write(RecordWriter& out) const {
  // -1 stands for no root, an id allocateNode never hands out.
  out.writeInt32(root_ != nullptr ? root_->nodeId : -1);
  out.writeInt32(idCounter_);
  out.writeUInt32(static_cast<uint32_t>(table_.size()));
  FCString line;
  // One line buffer is reused across every node record.
  table_.forEach([&](const UxChartNode& node) { node.writeRecord(out, line); });
}

// --- enumerations -------------------------------------------------------------------------

namespace {

constexpr uint32_t kInactive = kNodeLink | kNodeStart | kNodeInvalid | NODE_ROOT;

template <class Keep>
int collect(const NodeTable& table, std::vector<UxChartNode*>& out, Keep keep) {
  int found = 0;
  table.forEach([&](UxChartNode& node) {
    // The count covers only the entries appended here, not anything already in out.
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
  // The first code at or above CommandCatalog::kCount ends the list and is not itself wanted.
  for (const int32_t* code = codes; *code < CommandCatalog::kCount; ++code) wanted.push_back(*code);
  return collect(table_, out, [&](const UxChartNode& node) {
    // Nodes without a command record never match.
    if (node.has(kNodeLink) || (skipInvalid && node.has(kNodeInvalid)) || !node.command)
      return false;
    return std::find(wanted.begin(), wanted.end(), node.command->code) != wanted.end();
  });
}

void UxNodeManager::dump(FCString& out) const {
  appendManagerDumpHeader(out, root_);
  table_.forEach([&](const UxChartNode& node) { appendNodeDump(out, node); });
}

}  // namespace yumetsu
