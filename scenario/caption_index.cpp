#include "scenario/caption_index.h"

#include <algorithm>
#include <unordered_set>

#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// Above this many holders of one caption the search from the root is used: a caption that
// common (a command's default caption) is met early in the tree.
constexpr size_t kManyHolders = 64;

bool indexed(const UxChartNode& node) { return node.isBox() && !node.has(kNodeLink); }

bool accepted(const UxChartNode& node, CaptionIndex::Kinds kinds) {
  return kinds == CaptionIndex::Kinds::ScenesAndCommands || node.isScene();
}

// True when the search from root reaches node: every node between them has kNodeHasChildren.
bool reachable(const UxChartNode& node, const UxChartNode* root) {
  const UxChartNode* at = node.parent;
  while (at != nullptr && at != root) {
    if (!at->has(kNodeHasChildren)) return false;
    at = at->parent;
  }
  return at == root;
}

}  // namespace

void CaptionIndex::add(const UxChartNode& node) {
  if (built_ != &node.manager() || !indexed(node) || node.nodeId < 0) return;
  ids_[std::string(node.caption.view())].push_back(node.nodeId);
}

void CaptionIndex::rebuildFor(const UxNodeManager& nodes) {
  ids_.clear();
  nodes.forEachNode([&](const UxChartNode& node) {
    if (indexed(node)) ids_[std::string(node.caption.view())].push_back(node.nodeId);
  });
  built_ = &nodes;
}

std::vector<UxChartNode*> CaptionIndex::holders(const UxNodeManager& nodes,
                                                const FCString& caption) {
  if (built_ != &nodes) rebuildFor(nodes);
  auto entry = ids_.find(caption.view());
  if (entry == ids_.end()) return {};
  std::vector<int32_t>& ids = entry->second;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<UxChartNode*> live;
  std::erase_if(ids, [&](int32_t id) {
    UxChartNode* node = nodes.findNode(id);
    if (node == nullptr || !indexed(*node) || node->caption.view() != caption.view()) return true;
    live.push_back(node);
    return false;
  });
  if (ids.empty()) ids_.erase(entry);
  return live;
}

UxChartNode* CaptionIndex::find(const UxNodeManager& nodes, const FCString& caption, Kinds kinds) {
  std::vector<UxChartNode*> found = holders(nodes, caption);
  std::erase_if(found, [&](const UxChartNode* node) { return !accepted(*node, kinds); });
  UxChartNode* root = nodes.root();
  if (found.empty() || root == nullptr) return nullptr;
  if (found.size() > kManyHolders) {
    uint32_t mask = (uint32_t{kNodeLink} << 16) | NODE_SCENE;
    if (kinds == Kinds::ScenesAndCommands) mask |= NODE_COMMAND;
    return root->findByCaption(mask, caption);
  }
  std::erase_if(found, [&](const UxChartNode* node) { return !reachable(*node, root); });
  if (found.size() <= 1) return found.empty() ? nullptr : found.front();

  // The first holder in depth-first order: descend from the root, at each level into the
  // first child that is a holder (the answer) or lies above one.
  std::unordered_set<const UxChartNode*> holderSet(found.begin(), found.end());
  std::unordered_set<const UxChartNode*> above;
  for (const UxChartNode* node : found)
    for (const UxChartNode* at = node->parent; at != nullptr && at != root; at = at->parent)
      if (!above.insert(at).second) break;
  const UxChartNode* level = root;
  while (level != nullptr) {
    const UxChartNode* next = nullptr;
    for (UxChartNode* child : level->subList) {
      if (holderSet.count(child)) return child;
      if (above.count(child)) {
        next = child;
        break;
      }
    }
    level = next;
  }
  return nullptr;
}

std::vector<UxChartNode*> CaptionIndex::scenesNamed(const UxNodeManager& nodes,
                                                    const FCString& caption) {
  std::vector<UxChartNode*> found = holders(nodes, caption);
  std::erase_if(found, [](const UxChartNode* node) { return !node->isScene(); });
  return found;
}

}  // namespace yumetsu
