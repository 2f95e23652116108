#pragma once

namespace yumetsu {

// Deleting nodes and removing the connections of the selection, each after an undo snapshot.
// A start node is never deleted, nor a choice branch whose result a condition branch reads.

class ChartEditContext;
class UxChartNode;

// Deletes node with its connections, the nodes that refer to it and its own chart, after a
// snapshot labelled caption + "削除前". Refused: a selected node (the selection operations
// apply), a start node (message 1 of group 0 at the node), a referenced choice branch
// (reported). True when node was deleted; node is gone then.
bool deleteNode(ChartEditContext& context, UxChartNode& node);

// After Yes to message 80 of group 0 and a snapshot labelled count + "ノード削除前", deletes the
// selected nodes: a start node only loses its selected bit, a referenced choice branch is
// reported, loses its selected bit and stays. The selection is emptied. The number deleted.
int deleteSelection(ChartEditContext& context);

// With a selection, after Yes to message 81 of group 0 and a snapshot labelled "リンク解除前",
// removes every connection of every selected node. True when the user agreed.
bool unlinkSelection(ChartEditContext& context);

}  // namespace yumetsu
