#include "scenario/node_table.h"

#include <algorithm>
#include <new>

#include "core/bulk_memory.h"
#include "scenario/ux_chart_node.h"

namespace {

// Ids up to this far beyond twice the number of nodes still go into the vector.
constexpr int64_t kDenseSlack = 4096;
// Chunks grow from a few nodes (a small manager stays small) to 4 MB worth.
constexpr size_t kFirstChunkNodes = 16;
constexpr size_t kLargestChunkNodes = (size_t{4} << 20) / sizeof(UxChartNode);
constexpr size_t kCacheLine = 64;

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

void NodeTable::reserve(size_t count) {
  if (count > dense_.size()) growDense(count);
}

void NodeTable::place(int32_t id, UxChartNode* node) {
  if (fitsDense(id)) {
    if (static_cast<size_t>(id) >= dense_.size())
      growDense(std::max<size_t>(static_cast<size_t>(id) + 1, dense_.size() * 2));
    dense_[static_cast<size_t>(id)] = node;
  } else {
    sparse_.emplace(id, node);
  }
  ++size_;
}

bool NodeTable::insert(int32_t id, std::unique_ptr<UxChartNode> node) {
  if (contains(id)) return false;
  place(id, node.get());
  node.release();
  ++separateNodes_;
  return true;
}

void* NodeTable::takeSlot() {
  if (!freeSlots_.empty()) {
    void* slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  if (nextSlot_ == chunkEnd_) {
    const size_t nodes = chunks_.empty() ? kFirstChunkNodes
                                         : std::min(kLargestChunkNodes, 2 * newestChunkNodes_);
    // Room first, so that a failed allocation leaves the table as it was.
    if (chunks_.size() == chunks_.capacity()) chunks_.reserve(2 * chunks_.size() + 8);
    auto* begin = static_cast<char*>(bulkMemory().take(nodes * sizeof(UxChartNode)));
    const Chunk chunk{begin, begin + nodes * sizeof(UxChartNode)};
    chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), chunk,
                                    [](const Chunk& a, const Chunk& b) { return a.begin < b.begin; }),
                   chunk);
    nextSlot_ = chunk.begin;
    chunkEnd_ = chunk.end;
    newestChunkNodes_ = nodes;
  }
  void* slot = nextSlot_;
  nextSlot_ += sizeof(UxChartNode);
  // A read fills slot after slot: the memory of the one after next is asked for now, so that
  // filling it does not wait (a hint only, harmless past the chunk's end).
  const char* ahead = nextSlot_ + sizeof(UxChartNode);
  for (size_t line = 0; line < sizeof(UxChartNode); line += kCacheLine)
    __builtin_prefetch(ahead + line, 1);
  return slot;
}

UxChartNode* NodeTable::emplace(int32_t id, UxNodeManager& manager) {
  if (contains(id)) return nullptr;
  void* slot = takeSlot();
  auto* node = new (slot) UxChartNode(manager);
  node->nodeId = id;
  try {
    place(id, node);
  } catch (...) {
    node->~UxChartNode();
    freeSlots_.push_back(slot);
    throw;
  }
  return node;
}

bool NodeTable::inChunks(const UxChartNode* node) const {
  const char* at = reinterpret_cast<const char*>(node);
  auto it = std::upper_bound(chunks_.begin(), chunks_.end(), at,
                             [](const char* p, const Chunk& c) { return p < c.begin; });
  return it != chunks_.begin() && at < std::prev(it)->end;
}

void NodeTable::destroy(UxChartNode* node) {
  if (separateNodes_ > 0 && !inChunks(node)) {
    --separateNodes_;
    delete node;
    return;
  }
  node->~UxChartNode();
  freeSlots_.push_back(node);
}

bool NodeTable::erase(int32_t id) {
  UxChartNode* node;
  if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
    UxChartNode*& slot = dense_[static_cast<size_t>(id)];
    if (slot == nullptr) return false;
    node = slot;
    slot = nullptr;
  } else {
    auto it = sparse_.find(id);
    if (it == sparse_.end()) return false;
    node = it->second;
    sparse_.erase(it);
  }
  --size_;
  destroy(node);
  return true;
}

void NodeTable::clear() {
  auto destroyLast = [&](UxChartNode* node) {
    if (separateNodes_ > 0 && !inChunks(node))
      delete node;
    else
      node->~UxChartNode();
  };
  for (UxChartNode* node : dense_)
    if (node != nullptr) destroyLast(node);
  for (auto& entry : sparse_) destroyLast(entry.second);
  dense_.clear();
  dense_.shrink_to_fit();
  sparse_.clear();
  size_ = 0;
  separateNodes_ = 0;
  for (const Chunk& chunk : chunks_)
    bulkMemory().give(chunk.begin, static_cast<size_t>(chunk.end - chunk.begin));
  chunks_.clear();
  chunks_.shrink_to_fit();
  freeSlots_.clear();
  freeSlots_.shrink_to_fit();
  nextSlot_ = chunkEnd_ = nullptr;
  newestChunkNodes_ = 0;
}
