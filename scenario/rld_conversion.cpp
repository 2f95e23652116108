#include "scenario/rld_conversion.h"

#include <cstdint>
#include <vector>

#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/message_group_expansion.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// Distinct link captions looked up one by one before every caption is indexed.
constexpr size_t kDirectLookups = 32;

// The nodes a walk has met: an open-addressing set of pointers, so that remembering a node
// costs no allocation of its own (a walk meets every node of its chart).
class VisitedNodes {
public:
  explicit VisitedNodes(size_t expected) {
    size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    slots_.assign(capacity, nullptr);
  }
  // False when node was met before.
  bool insert(const UxChartNode* node) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    return place(slots_, node);
  }

private:
  bool place(std::vector<const UxChartNode*>& slots, const UxChartNode* node) {
    const size_t mask = slots.size() - 1;
    size_t at = (reinterpret_cast<uintptr_t>(node) >> 4) * 0x9E3779B97F4A7C15ull & mask;
    while (slots[at] != nullptr) {
      if (slots[at] == node) return false;
      at = (at + 1) & mask;
    }
    slots[at] = node;
    ++count_;
    return true;
  }
  void grow() {
    std::vector<const UxChartNode*> old(slots_.size() * 2, nullptr);
    old.swap(slots_);
    count_ = 0;
    for (const UxChartNode* node : old)
      if (node != nullptr) place(slots_, node);
  }

  std::vector<const UxChartNode*> slots_;
  size_t count_ = 0;
};

// One chart being walked: the scene, the node reached, and the nodes met so far.
struct ChartFrame {
  UxChartNode* scene;
  UxChartNode* at;
  UxChartNode* via;  // the link node that brought the walk here; null for the converted scene
  VisitedNodes visited;
};

}  // namespace

UxChartNode* rldChartStart(const UxChartNode& chart) {
  for (UxChartNode* child : chart.subList)
    if (child->has(kNodeStart) && !child->has(kNodeLink)) return child;
  return nullptr;
}

RldConverter::RldConverter(const MessageGroupContext& messages, RldItemMaker* items)
    : messages_(messages), items_(items != nullptr ? items : &ownItems_) {}

UxChartNode* RldConverter::convert(UxChartNode& node, RldItems& out, const ItemsMade& made) {
  std::vector<ChartFrame> stack;
  // Converts one node met by the walk (or the node asked for): a scene opens a new frame.
  // Returns the node at which a linked scene would re-enter a scene being converted.
  auto enter = [&](UxChartNode& met, UxChartNode* via) -> UxChartNode* {
    UxChartNode* target = &met;
    if (met.has(kNodeInvalid) && !met.isScene()) return nullptr;
    if (met.has(kNodeLink)) {
      target = linkSourceOf(met);
      if (target == nullptr) return nullptr;
      if (via == nullptr) via = &met;
    }
    UxChartNode* source = via != nullptr ? via : target;
    if (!target->isScene()) {
      convertCommand(*target, source, out);
      return nullptr;
    }
    if (target->has(kNodeInvalid)) {
      if (!target->bypassName.empty()) appendBypassSceneChange(target->bypassName, source, out);
      return nullptr;
    }
    for (const ChartFrame& frame : stack)
      if (frame.scene == target) return &met;
    UxChartNode* start = rldChartStart(*target);
    if (start == nullptr) return nullptr;
    // About half of a chart's children are its arrows.
    const size_t boxes = static_cast<size_t>(target->subList.count()) / 2 + 1;
    stack.push_back(ChartFrame{target, start, via, VisitedNodes(boxes)});
    stack.back().visited.insert(start);
    return nullptr;
  };

  auto enterAndHandOut = [&](UxChartNode& met, UxChartNode* via) -> UxChartNode* {
    UxChartNode* loop = enter(met, via);
    if (loop == nullptr && made) made(out);
    return loop;
  };

  if (UxChartNode* loop = enterAndHandOut(node, nullptr)) return loop;
  while (!stack.empty()) {
    ChartFrame& frame = stack.back();
    UxChartNode* next = frame.at->follow(kLinkOutgoing, true);
    if (next == nullptr) {
      stack.pop_back();
      continue;
    }
    if (!frame.visited.insert(next)) return next;
    frame.at = next;
    UxChartNode* via = frame.via;  // enter may grow the stack: frame is not used after it
    if (UxChartNode* loop = enterAndHandOut(*next, via)) return loop;
  }
  return nullptr;
}

void RldConverter::convertCommand(const UxChartNode& node, UxChartNode* source, RldItems& out) {
  if (node.has(kNodeInvalid) || !node.command) return;
  const UxKorvanEditData& record = *node.command;
  switch (record.code) {
    case CMD_MESSAGEGROUP: expandMessageGroup(record, source, messages_, *items_, out); return;
    case CMD_SELECTBRANCH: expandSelectBranch(record, source, out); return;
    case CMD_CONDBRANCH: expandConditionBranch(record, source, out); return;
    case CMD_TITLE: expandTitle(record, source, out); return;
    case CMD_SPECIAL: expandSpecial(record, source, out); return;
    case CMD_SETPARAMS: expandSetParams(record, source, out); return;
    default: break;
  }
  UxKorvanEditData& copy = items_->add(out, source, RldItemMaker::Use::Copy);
  copy.copyFrom(record);
  copy.source = source;  // copyFrom takes the record's own
}

UxChartNode* RldConverter::linkSourceOf(const UxChartNode& link) {
  const std::string_view caption = link.caption.view();
  if (auto found = linkSources_.find(caption); found != linkSources_.end()) return found->second;
  if (captionsIndexed_) return nullptr;
  if (linkSources_.size() >= kDirectLookups) {
    if (const UxChartNode* root = link.manager().root()) indexCaptions(*root);
    captionsIndexed_ = true;
    auto found = linkSources_.find(caption);
    return found == linkSources_.end() ? nullptr : found->second;
  }
  UxChartNode* source = link.linkSource();
  linkSources_.emplace(caption, source);
  return source;
}

// Every non-link scene and command caption in the order the link source search meets them
// (searchDescendants, as UxChartNode::linkSource), the first node of each caption kept.
void RldConverter::indexCaptions(const UxChartNode& root) {
  std::unordered_map<std::string_view, UxChartNode*> index;
  index.reserve(root.manager().size());
  searchDescendants(root, [&](UxChartNode& node) {
    if ((node.kind & (NODE_SCENE | NODE_COMMAND)) != 0 && !node.has(kNodeLink))
      index.emplace(node.caption.view(), &node);
    return false;
  });
  // Captions already looked up keep their answer (the same search gives the same node).
  for (const auto& [caption, node] : linkSources_) index.insert_or_assign(caption, node);
  linkSources_ = std::move(index);
}

}  // namespace yumetsu
