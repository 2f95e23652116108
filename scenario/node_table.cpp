#include "scenario/node_table.h"

#include <algorithm>

#include "scenario/ux_chart_node.h"

namespace {

// Ids up to this far beyond twice the number of nodes still go into the vector.
constexpr int64_t kDenseSlack = 4096;

}  // namespace

bool NodeTable::fitsDense(int32_t id) const {
  if (id < 0) return false;
  return static_cast<size_t>(id) < dense_.size() ||
         int64_t{id} <= 2 * static_cast<int64_t>(size_) + kDenseSlack;
}

void NodeTable::growDense(size_t size) {
  dense_.resize(size, nullptr);
  // Ids of the map that now fall inside the vector move into it.
  auto it = sparse_.lower_bound(0);
  while (it != sparse_.end() && static_cast<size_t>(it->first) < dense_.size()) {
    dense_[static_cast<size_t>(it->first)] = it->second;
    it = sparse_.erase(it);
  }
}

bool NodeTable::insert(int32_t id, std::unique_ptr<UxChartNode> node) {
  if (contains(id)) return false;
  if (fitsDense(id)) {
    if (static_cast<size_t>(id) >= dense_.size())
      growDense(std::max<size_t>(static_cast<size_t>(id) + 1, dense_.size() * 2));
    dense_[static_cast<size_t>(id)] = node.release();
  } else {
    sparse_.emplace(id, node.release());
  }
  ++size_;
  return true;
}

bool NodeTable::erase(int32_t id) {
  if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
    UxChartNode*& slot = dense_[static_cast<size_t>(id)];
    if (slot == nullptr) return false;
    delete slot;
    slot = nullptr;
  } else {
    auto it = sparse_.find(id);
    if (it == sparse_.end()) return false;
    delete it->second;
    sparse_.erase(it);
  }
  --size_;
  return true;
}

void NodeTable::clear() {
  for (UxChartNode* node : dense_) delete node;
  for (auto& entry : sparse_) delete entry.second;
  dense_.clear();
  dense_.shrink_to_fit();
  sparse_.clear();
  size_ = 0;
}
