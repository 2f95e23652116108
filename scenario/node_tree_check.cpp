#include "scenario/node_tree_check.h"

#include <algorithm>
#include <vector>

#include "scenario/numbered_text.h"
#include "scenario/project_format_error.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

[[noreturn]] void refuse(const char* text, std::initializer_list<int64_t> values) {
  throw ProjectFormatException::malformed(numberedText(text, values));
}

}  // namespace

// Two walks over the nodes: down from the root (the tree, and each box's connections), then
// along the table (the arrows). Each bit of marks_ used here is clear before (reading leaves
// every node's marks at 0) and cleared again by the second walk; when a check throws, the
// manager is cleared, so marks left behind do not matter.
void NodeTreeCheck::run(UxNodeManager& manager, UxChartNode* root) {
  if (manager.size() == 0) return;
  if (root == nullptr) {
    // Every node has a parent: name node 0's, the root of every tree the editor writes.
    if (const UxChartNode* zero = manager.findNode(0); zero != nullptr && zero->parent != nullptr)
      refuse(scenario_texts::kRootHasParent, {zero->parent->nodeId});
    refuse(scenario_texts::kRootMissing, {});
  }
  if (root->parent != nullptr) refuse(scenario_texts::kRootHasParent, {root->parent->nodeId});

  static constexpr uint8_t kOnPath = UxChartNode::kMarked;
  static constexpr uint8_t kReached = UxChartNode::kReached;
  static constexpr uint8_t kSeenOut = UxChartNode::kVisiting;
  static constexpr uint8_t kSeenIn = UxChartNode::kKept;

  // Depth first from the root, each child entered from its own parent exactly once. The nodes
  // on the path are the ancestors of the one entered: its refLink may not name them. A box's
  // connections must be arrows leading back to it, each listed once.
  struct Frame {
    UxChartNode* node;
    int next;
  };
  std::vector<Frame> stack;
  size_t reached = 0;
  uint32_t maxId = 0;
  auto enter = [&](UxChartNode* node) {
    node->marks_ |= kOnPath | kReached;
    ++reached;
    maxId = std::max(maxId, static_cast<uint32_t>(node->nodeId));
    node->refLink.retain([](UxChartNode* member) { return !(member->marks_ & kOnPath); });
    if (!node->isArrow()) {
      for (UxChartNode* arrow : node->oNode) {
        if (!arrow->isArrow() || arrow->iNode.first() != node || (arrow->marks_ & kSeenOut))
          refuse(scenario_texts::kLinkMismatch, {node->nodeId, arrow->nodeId});
        arrow->marks_ |= kSeenOut;
      }
      for (UxChartNode* arrow : node->iNode) {
        if (!arrow->isArrow() || arrow->oNode.first() != node || (arrow->marks_ & kSeenIn))
          refuse(scenario_texts::kLinkMismatch, {node->nodeId, arrow->nodeId});
        arrow->marks_ |= kSeenIn;
      }
    }
    stack.push_back({node, 0});
  };
  enter(root);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    UxChartNode* child = frame.node->subList.at(frame.next++);
    if (child == nullptr) {
      frame.node->marks_ &= static_cast<uint8_t>(~kOnPath);
      stack.pop_back();
      continue;
    }
    if (child->parent == nullptr) refuse(scenario_texts::kNoParent, {child->nodeId});
    if (child->parent != frame.node)
      refuse(scenario_texts::kWrongParent, {child->nodeId, frame.node->nodeId});
    if (child->marks_ & kReached) refuse(scenario_texts::kSeveralParents, {child->nodeId});
    enter(child);
  }
  if (reached != manager.size()) {
    // Say why the first node left out was not reached.
    manager.forEachNode([&](UxChartNode& node) {
      if (node.marks_ & kReached) return;
      if (node.parent == nullptr) refuse(scenario_texts::kNoParent, {node.nodeId});
      if (!node.parent->subList.contains(&node))
        refuse(scenario_texts::kNotAChild, {node.nodeId, node.parent->nodeId});
      refuse(scenario_texts::kUnreachable, {node.nodeId});
    });
  }
  // Ids are allocated upwards from idCounter with unsigned wrapping: it must lie above them.
  if (static_cast<uint32_t>(manager.idCounter()) <= maxId)
    refuse(scenario_texts::kIdCounter, {static_cast<uint32_t>(manager.idCounter()), maxId});

  // Arrows: one source, a sibling, and one target, both listing the arrow; no children.
  manager.forEachNode([&](UxChartNode& node) {
    const uint8_t seen = node.marks_ & (kSeenOut | kSeenIn);
    node.marks_ &= static_cast<uint8_t>(~(kReached | kSeenOut | kSeenIn));
    if (!node.isArrow()) return;
    const UxChartNode* source = node.iNode.first();
    const UxChartNode* target = node.oNode.first();
    if (node.iNode.count() != 1 || node.oNode.count() != 1 || source->isArrow() ||
        target->isArrow() || source->parent != node.parent || seen != (kSeenOut | kSeenIn))
      refuse(scenario_texts::kArrowEnds, {node.nodeId});
    if (!node.subList.empty()) refuse(scenario_texts::kArrowChildren, {node.nodeId});
  });
}

}  // namespace yumetsu
