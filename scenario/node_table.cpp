#include "scenario/node_table.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// A new page is made while the pages held (with it) stay a quarter full on average, allowing
// for a few more: ids far apart go to the map instead of holding a page each.
constexpr size_t kMinNodesPerPage = 1024;
constexpr size_t kSparePages = 16;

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
  freePages_.reserve(heldPages_ + 1);  // so that giving the page up again cannot fail
  UxChartNode** slots;
  if (freePages_.empty()) {
    slots = static_cast<UxChartNode**>(
        arena_.allocate(kPageSlots * sizeof(UxChartNode*), alignof(UxChartNode*)));
  } else {
    slots = freePages_.back();
    freePages_.pop_back();
  }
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
  return &slots[id & kSlotMask];
}

void NodeTable::releasePageIfEmpty(size_t page) {
  if (pageNodes_[page] != 0) return;
  freePages_.push_back(pages_[page]);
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

void* NodeTable::takeSlot() {
  if (freeSlots_.empty()) return arena_.allocate(sizeof(UxChartNode), alignof(UxChartNode));
  void* slot = freeSlots_.back();
  freeSlots_.pop_back();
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
  node->~UxChartNode();
  freeSlots_.push_back(node);
  return true;
}

void NodeTable::destroyAll() noexcept {
  forEach([](UxChartNode& node) { node.~UxChartNode(); });
}

void NodeTable::clear() {
  destroyAll();
  pages_.clear();
  pages_.shrink_to_fit();
  freePages_.clear();
  freePages_.shrink_to_fit();
  pageNodes_.clear();
  pageNodes_.shrink_to_fit();
  heldPages_ = 0;
  sparse_.clear();
  size_ = 0;
  freeSlots_.clear();
  freeSlots_.shrink_to_fit();
  arena_.release();
}

}  // namespace yumetsu
