#pragma once
// NodeTreeCheck: the validation of a node tree read from a project file, before any of its
// nodes is handed out. A tree that passes can be walked, edited, deleted and saved without
// meeting a dangling, doubled or cyclic reference.

#include <cstdint>

namespace yumetsu {

class UxChartNode;
class UxNodeManager;

class NodeTreeCheck {
public:
  // Checks the resolved tree of manager with root (a node of it, or null when it has none) and
  // throws ProjectFormatException (malformed, naming the first fault) unless: an empty table, or
  // a root without a parent; every other node has a parent and is listed exactly once,
  // in its parent's subList only; every node is reached from the root (no cycles); an arrow has
  // exactly one source and one target, neither an arrow, the source a sibling, and is listed
  // exactly once in the source's oNode and the target's iNode; every connection of another node
  // is an arrow leading back to it; arrows have no children; idCounter lies above every id
  // (both taken as unsigned, the order in which ids are allocated).
  // refLink members that are the node itself or one of its ancestors (the root included) are
  // dropped: deleting the node would delete its own chart.
  static void run(UxNodeManager& manager, UxChartNode* root);
};

}  // namespace yumetsu
