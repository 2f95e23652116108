/*
 * Splits one message-group chart node into two and merges a group node into the node its first
 * outgoing connection leads to. A split reads the stored messages, rebuilds the editing text of
 * each part and parses both with parseGroupText, so character ids are looked up again. The new
 * node is created under the same parent at splitPlacementRect, and arrows are moved to it. A merge
 * formats both stored texts, parses them together into the first node, deletes the second through
 * its parent and reconnects its neighbours. Both write the records through storeGroupText.
 */
#include "scenario/message_group_edit.h"

#include <set>
#include <vector>

#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// Offsets used by splitPlacementRect: After moves the rectangle by (32, 16); Before moves it up by
// the node's height plus the gap.
constexpr int32_t kSplitOffsetX = 32;
constexpr int32_t kSplitOffsetY = 16;
constexpr int32_t kSplitGapY = 16;

// Null gives false, so a lookup result can be passed without checking it first.
bool isMessageGroup(const UxChartNode* node) {
  return node != nullptr && node->commandCode() == CMD_MESSAGEGROUP;
}

// The editing text of messages [first, last) of a stored group.
FCString editingTextOf(const std::vector<std::string_view>& messages, size_t first, size_t last) {
  // The slice is written back as a parameter text so formatGroupText can turn it into editing
  // text; for messages a, b, c with first 1 and last 3 this is "2,b\fc".
  FCString params;
  params.appendNumber(static_cast<int32_t>(last - first)).append(',');
  for (size_t i = first; i < last; ++i) {
    if (i > first) params.append('\f');
    params.append(messages[i]);
  }
  return formatGroupText(params.view()).text;
}

// The nodes deleting node takes with it: the node, its subtree and, transitively, the nodes of
// their refLink lists.
std::set<const UxChartNode*> nodesDeletedWith(const UxChartNode& node) {
  // The set marks visited nodes, so a refLink cycle ends the walk instead of looping; pending is a
  // stack, giving a depth-first walk.
  std::set<const UxChartNode*> doomed{&node};
  std::vector<const UxChartNode*> pending{&node};
  while (!pending.empty()) {
    const UxChartNode* current = pending.back();
    pending.pop_back();
    for (const UxNodeList* list : {&current->subList, &current->refLink})
      for (const UxChartNode* other : *list)
        if (doomed.insert(other).second) pending.push_back(other);
  }
  return doomed;
}

}  // namespace

void storeGroupText(UxKorvanEditData& record, const ParsedGroupText& parsed) {
  record.fill(CMD_MESSAGEGROUP, -1, parsed.params, parsed.explanation, 0, 0);
}

FCRect splitPlacementRect(const UxChartNode& node, SplitPlacement placement) {
  FCRect rect = node.rect;
  // For a node at left 100, top 200 and height 40, After places the new node at (132, 216) and
  // Before at (100, 144).
  if (placement == SplitPlacement::After)
    rect.offset(kSplitOffsetX, kSplitOffsetY);
  else
    rect.offset(0, -(node.rect.height() + kSplitGapY));
  return rect;
}

UxChartNode* splitGroupNode(UxChartNode& node, int count, SplitPlacement placement,
                            const MessageGroupContext& context) {
  // Without a parent there is nothing to create a sibling node under.
  if (!isMessageGroup(&node) || node.parent == nullptr) return nullptr;
  // The texts are copied out: storing a part replaces the parameter text they point into.
  const FCString params = node.command->params;
  const std::vector<std::string_view> messages = groupMessageTexts(params.view());
  // Each part must keep at least one message: with 3 messages only count 1 or 2 splits.
  if (count < 1 || static_cast<size_t>(count) >= messages.size()) return nullptr;
  const ParsedGroupText first =
      parseGroupText(editingTextOf(messages, 0, static_cast<size_t>(count)).view(), context);
  const ParsedGroupText second = parseGroupText(
      editingTextOf(messages, static_cast<size_t>(count), messages.size()).view(), context);

  const bool after = placement == SplitPlacement::After;
  const FCRect place = splitPlacementRect(node, placement);
  // With After the new node takes the second part and the node keeps the first; with Before it is
  // the other way round.
  const ParsedGroupText& moved = after ? second : first;
  UxChartNode* added =
      node.parent->createCommandChild(place.left, place.top, CMD_MESSAGEGROUP, moved.params);
  if (added == nullptr) return nullptr;
  // Both records are stored only after creation succeeded, so a failed creation leaves the node's
  // text as it was.
  storeGroupText(*added->command, moved);
  storeGroupText(*node.command, after ? first : second);

  if (after) {
    // A copy is iterated, so the loop does not depend on what link does to the node's lists.
    const std::vector<UxChartNode*> outgoing(node.oNode.begin(), node.oNode.end());
    for (UxChartNode* arrow : outgoing) {
      // Only arrow nodes move; other outgoing connections stay on the node.
      if (!arrow->isArrow()) continue;
      added->link(arrow);
      arrow->updateArrowGeometry();
    }
    // The chain then reads node, new node, then the arrows the node had before.
    node.link(added);
  } else {
    const std::vector<UxChartNode*> incoming(node.iNode.begin(), node.iNode.end());
    for (UxChartNode* arrow : incoming) {
      if (!arrow->isArrow()) continue;
      arrow->link(added);
      arrow->updateArrowGeometry();
    }
    // The incoming arrows now reach the new node, which leads on to the node.
    added->link(&node);
  }
  return added;
}

bool mergeWithNextGroup(UxChartNode& node, const MessageGroupContext& context) {
  if (!isMessageGroup(&node) || node.parent == nullptr) return false;
  UxChartNode* next = node.follow(kLinkOutgoing, true);
  // The next node must be a different group node with the same parent.
  if (!isMessageGroup(next) || next == &node || next->parent != node.parent) return false;
  const std::set<const UxChartNode*> doomed = nodesDeletedWith(*next);
  // If deleting the next node would also take this node with it, merging would delete the
  // surviving node, so nothing is done.
  if (doomed.count(&node) != 0) return false;

  // Formatted text ends each message with a blank line, so appending keeps the messages apart;
  // groups of 2 and 3 messages parse into one of 5.
  FCString text = formatGroupText(node.command->params.view()).text;
  text.append(formatGroupText(next->command->params.view()).text);
  storeGroupText(*node.command, parseGroupText(text.view(), context));

  // Every connection of the next node is carried over to this node; one from the next node to
  // itself becomes one from this node to itself. Nodes deleted along with it are passed over.
  std::vector<UxChartNode*> followers, sources;
  // The connection lists are read before the deletion, because the next node is gone afterwards.
  next->collectLinked(kLinkOutgoing, followers);
  next->collectLinked(kLinkIncoming, sources);
  for (UxChartNode*& follower : followers)
    if (follower == next) follower = &node;
  next->parent->deleteChild(next);
  for (UxChartNode* follower : followers)
    if (doomed.count(follower) == 0 && !node.isConnectedTo(follower)) node.link(follower);
  for (UxChartNode* source : sources)
    if (source != &node && doomed.count(source) == 0 && !source->isConnectedTo(&node))
      source->link(&node);
  return true;
}

}  // namespace yumetsu
