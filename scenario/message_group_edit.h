#pragma once
// The structural edits of message-group nodes: splitting one group node into two, and merging a
// group with the group its first connection leads to. Both store the new texts through
// storeGroupText; neither shows the unregistered-names message (the names were reported when
// the texts were typed).

#include "core/fc_rect.h"
#include "scenario/message_group_text.h"

namespace yumetsu {

class UxChartNode;
class UxKorvanEditData;

// Fills record as a message group with the parsed text: code 218, id -1, aux 0, layout
// version 0 (pageMode becomes 0).
void storeGroupText(UxKorvanEditData& record, const ParsedGroupText& parsed);

enum class SplitPlacement {
  After,   // the node keeps the first part; the new node follows it (the editor's split)
  Before,  // the node keeps the second part; the new node comes before it (the message view)
};

// Where the new node of a split goes: 32 right of and 16 below the node's top-left corner
// (After), or at its left edge, its height + 16 above it (Before). The chart view makes room
// there before a Before split when the place is taken.
FCRect splitPlacementRect(const UxChartNode& node, SplitPlacement placement);

// Splits the group node after its first count messages (1 <= count < messages, otherwise
// nothing happens and null comes back). The new node takes the other part; with After it takes
// over the node's outgoing connections and the node connects to it, with Before it takes over
// the incoming connections and connects to the node. Returns the new node.
UxChartNode* splitGroupNode(UxChartNode& node, int count, SplitPlacement placement,
                            const MessageGroupContext& context);

// When the node's first connection leads to another message-group node, the two editing texts
// (this group's first) are parsed together into this node, the next node is deleted and the
// nodes it led to, and the other nodes that led to it, are connected to this node. A group
// whose connection leads back to itself is left alone. True when merged.
bool mergeWithNextGroup(UxChartNode& node, const MessageGroupContext& context);

}  // namespace yumetsu
