#include "scenario/node_table.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "core/bulk_memory.h"
#include "scenario/ux_chart_node.h"

namespace {

// A new page is made while the pages held (with it) stay a quarter full on average, allowing
// for a few more: ids far apart go to the map instead of holding a page each.
constexpr size_t kMinNodesPerPage = 1024;
constexpr size_t kSparePages = 16;
// Chunks grow from a few nodes (a small manager stays small) to 4 MB worth.
constexpr size_t kFirstChunkNodes = 16;
constexpr size_t kLargestChunkNodes = (size_t{4} << 20) / sizeof(UxChartNode);
constexpr size_t kCacheLine = 64;

}  // namespace

UxChartNode** NodeTable::pageSlot(int32_t id) {
  if (UxChartNode** slot = heldSlot(id)) return slot;
  if (id < 0 || heldPages_ + 1 > size_ / kMinNodesPerPage + kSparePages) return nullptr;
  const size_t page = pageOf(id);
  // Room first, so that a failed allocation leaves the table as it was.
  if (page >= pages_.size()) {
    pages_.resize(page + 1, nullptr);
    pageNodes_.resize(page + 1, 0);
  }
  auto** slots = static_cast<UxChartNode**>(bulkMemory().take(kPageSlots * sizeof(UxChartNode*)));
  std::fill_n(slots, kPageSlots, nullptr);
  pages_[page] = slots;
  ++heldPages_;
  // Ids of the map that fall inside the new page move into it.
  const int64_t pageEnd = (static_cast<int64_t>(page) + 1) << kPageBits;
  auto it = sparse_.lower_bound(static_cast<int32_t>(page << kPageBits));
  while (it != sparse_.end() && it->first < pageEnd) {
    slots[it->first & kSlotMask] = it->second;
    ++pageNodes_[page];
    it = sparse_.erase(it);
  }
  return &pages_[page][id & kSlotMask];
}

void NodeTable::releasePageIfEmpty(size_t page) {
  if (pageNodes_[page] != 0) return;
  bulkMemory().give(pages_[page], kPageSlots * sizeof(UxChartNode*));
  pages_[page] = nullptr;
  --heldPages_;
}

void NodeTable::reserve(size_t count) {
  const size_t pages = (count + kPageSlots - 1) >> kPageBits;
  if (pages > pages_.size()) {
    pages_.reserve(pages);
    pageNodes_.reserve(pages);
  }
}

void NodeTable::place(int32_t id, UxChartNode* node) {
  if (UxChartNode** slot = pageSlot(id)) {
    *slot = node;
    ++pageNodes_[pageOf(id)];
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
    // The slots start on a cache line, so that a node spans no more lines than its size asks.
    const size_t bytes = nodes * sizeof(UxChartNode) + kCacheLine;
    auto* taken = static_cast<char*>(bulkMemory().take(bytes));
    char* begin = taken + (kCacheLine - reinterpret_cast<uintptr_t>(taken) % kCacheLine) % kCacheLine;
    const Chunk chunk{taken, bytes, begin, begin + nodes * sizeof(UxChartNode)};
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
  if (UxChartNode** slot = heldSlot(id)) {
    if (*slot == nullptr) return false;
    node = *slot;
    *slot = nullptr;
    const size_t page = pageOf(id);
    --pageNodes_[page];
    releasePageIfEmpty(page);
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
  for (UxChartNode** slots : pages_) {
    if (slots == nullptr) continue;
    for (size_t slot = 0; slot < kPageSlots; ++slot)
      if (slots[slot] != nullptr) destroyLast(slots[slot]);
    bulkMemory().give(slots, kPageSlots * sizeof(UxChartNode*));
  }
  for (auto& entry : sparse_) destroyLast(entry.second);
  pages_.clear();
  pages_.shrink_to_fit();
  pageNodes_.clear();
  pageNodes_.shrink_to_fit();
  heldPages_ = 0;
  sparse_.clear();
  size_ = 0;
  separateNodes_ = 0;
  for (const Chunk& chunk : chunks_)
    bulkMemory().give(chunk.taken, chunk.takenBytes);
  chunks_.clear();
  chunks_.shrink_to_fit();
  freeSlots_.clear();
  freeSlots_.shrink_to_fit();
  nextSlot_ = chunkEnd_ = nullptr;
  newestChunkNodes_ = 0;
}
