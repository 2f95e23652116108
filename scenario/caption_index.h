#pragma once
// CaptionIndex: finds scene and command nodes by caption without walking the project. It holds
// the ids of the non-link scene and command nodes under each caption and answers with the node
// the depth-first search from the root gives (UxChartNode::findByCaption): the same node in the
// same first-found order, however many nodes share the caption.
//
// The index follows the node tree it was built from: the editing operations add the nodes they
// create or rename; a deleted or renamed node is dropped when a lookup meets it; a new node tree
// (a project opened or a snapshot restored) rebuilds it at the next lookup. Code that creates or
// renames nodes outside the editing operations calls add() or invalidate().

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class UxChartNode;
class UxNodeManager;

class CaptionIndex {
public:
  // Which nodes a lookup accepts.
  enum class Kinds { Scenes, ScenesAndCommands };

  // Notes that node (a scene or command that is not a link) is now held under its caption.
  void add(const UxChartNode& node);
  // The next lookup rebuilds the index from the whole tree.
  void invalidate() { built_ = nullptr; }

  // The first non-link node of kinds captioned caption, depth-first from the root of nodes in
  // subList order (descending only into nodes marked as having children); null when none.
  UxChartNode* find(const UxNodeManager& nodes, const FCString& caption, Kinds kinds);
  // Every non-link scene of nodes captioned caption, in ascending id order.
  std::vector<UxChartNode*> scenesNamed(const UxNodeManager& nodes, const FCString& caption);

private:
  void rebuildFor(const UxNodeManager& nodes);
  // The live nodes held under caption (dead and renamed entries dropped), ascending by id.
  std::vector<UxChartNode*> holders(const UxNodeManager& nodes, const FCString& caption);

  // Lookups by string_view without building a string.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  const UxNodeManager* built_ = nullptr;  // the tree the index was built from
  std::unordered_map<std::string, std::vector<int32_t>, Hash, std::equal_to<>> ids_;
};

}  // namespace yumetsu
