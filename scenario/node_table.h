#pragma once
// NodeTable: the nodes of one manager, owned and keyed by node id, visited in ascending
// (signed) id order. The ids the editor allocates run 0, 1, 2, … and keep rising as nodes are
// made and deleted: they are held in pages of kPageSlots ids, indexed by id, so that finding,
// adding and removing a node costs the same in a project of a million nodes as in a small one,
// however far a long history of edits has moved the ids on. A page goes as soon as its last
// node does. Any other id (negative, or so scattered that pages would stand mostly empty, as
// only a crafted file holds) lives in an ordered map beside them.
//
// Nodes made by emplace live in the table's own storage: slots carved from the table's
// BlockArena, so that a million nodes cost a few dozen blocks instead of a million allocations.
// An erased node is destroyed at once and its slot is reused by a later emplace; the blocks go
// back to the system with clear() and with the table.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/block_arena.h"

namespace yumetsu {

class UxChartNode;
class UxNodeManager;

class NodeTable {
public:
  NodeTable() = default;
  ~NodeTable() { clear(); }
  NodeTable(const NodeTable&) = delete;
  NodeTable& operator=(const NodeTable&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  UxChartNode* find(int32_t id) const {
    if (UxChartNode* const* slot = heldSlot(id)) return *slot;
    if (sparse_.empty()) return nullptr;
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : it->second;
  }
  bool contains(int32_t id) const { return find(id) != nullptr; }
  // A new bare node of manager with nodeId id, in the table's storage; null when id is taken.
  UxChartNode* emplace(int32_t id, UxNodeManager& manager);
  // Makes room for the pages of ids 0 … count-1.
  void reserve(size_t count);
  // Destroys the node of id; false when there is none.
  bool erase(int32_t id);
  // Destroys every node.
  void clear();
  // Pages of ids held now (for inspection).
  size_t pagesHeld() const { return heldPages_; }
  // The bytes of node storage taken from the system now (for inspection).
  size_t storageBytes() const { return arena_.bytesHeld(); }

  // Calls visit(node) for every node, ascending by id.
  template <class Visit>
  void forEach(Visit visit) const {
    // The map holds no id of an existing page: its ids are visited between the pages.
    auto it = sparse_.begin();
    for (size_t page = 0; page < pages_.size(); ++page) {
      const int64_t pageStart = static_cast<int64_t>(page) << kPageBits;
      for (; it != sparse_.end() && it->first < pageStart; ++it) visit(*it->second);
      if (UxChartNode* const* slots = pages_[page])
        for (size_t slot = 0; slot < kPageSlots; ++slot)
          if (slots[slot] != nullptr) visit(*slots[slot]);
    }
    for (; it != sparse_.end(); ++it) visit(*it->second);
  }

private:
  static constexpr int kPageBits = 12;
  static constexpr size_t kPageSlots = size_t{1} << kPageBits;
  static constexpr int32_t kSlotMask = static_cast<int32_t>(kPageSlots - 1);

  // The page of id; a negative id gives one beyond any page.
  static size_t pageOf(int32_t id) { return static_cast<uint32_t>(id) >> kPageBits; }
  // The slot of id when its page is held; null otherwise.
  UxChartNode** heldSlot(int32_t id) const {
    const size_t page = pageOf(id);
    return page < pages_.size() && pages_[page] != nullptr ? &pages_[page][id & kSlotMask]
                                                           : nullptr;
  }
  // The slot of id in its page, made now if it may be; null when id goes to the map.
  UxChartNode** pageSlot(int32_t id);
  // Gives back the page of the id just erased when no node is left in it.
  void releasePageIfEmpty(size_t page);
  // Registers node under id (not taken).
  void place(int32_t id, UxChartNode* node);
  // A slot for a new node: a reused one, else a new one from the arena.
  void* takeSlot();
  // Destroys every node of the pages and of the map (their slots are not recycled).
  void destroyAll() noexcept;

  // Page number (id >> kPageBits) → kPageSlots node slots, null where there is no node;
  // null where no page is held. Pages are carved from the arena; a page given up waits in
  // freePages_ for the next page made.
  std::vector<UxChartNode**> pages_;
  std::vector<UxChartNode**> freePages_;
  std::vector<uint16_t> pageNodes_;  // page number → nodes in the page (at most kPageSlots)
  size_t heldPages_ = 0;
  std::map<int32_t, UxChartNode*> sparse_;  // every other id; none inside a held page
  size_t size_ = 0;
  BlockArena arena_;              // the slots of the nodes
  std::vector<void*> freeSlots_;  // slots of erased nodes
};

}  // namespace yumetsu
