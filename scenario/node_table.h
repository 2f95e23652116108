#pragma once
// NodeTable: the nodes of one manager, owned and keyed by node id, visited in ascending
// (signed) id order. The ids the editor allocates run 0, 1, 2, …: those are held in a vector
// indexed by id, so that finding, adding and removing a node costs the same in a project of a
// million nodes as in a small one. Any other id (negative, or far beyond the number of nodes,
// as only a crafted or very old file holds) lives in an ordered map beside it.
//
// Nodes made by emplace live in the table's own storage: large chunks of node slots, so that a
// million nodes cost a few hundred allocations instead of a million. An erased node is
// destroyed at once and its slot is reused by a later emplace; the chunks go with clear().

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/bulk_memory.h"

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
    if (id >= 0 && static_cast<size_t>(id) < dense_.size()) return dense_[static_cast<size_t>(id)];
    if (sparse_.empty()) return nullptr;
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : it->second;
  }
  bool contains(int32_t id) const { return find(id) != nullptr; }
  // Takes node under id; false (node destroyed) when the id is taken.
  bool insert(int32_t id, std::unique_ptr<UxChartNode> node);
  // A new bare node of manager with nodeId id, in the table's storage; null when id is taken.
  UxChartNode* emplace(int32_t id, UxNodeManager& manager);
  // Makes room for ids 0 … count-1 in the vector.
  void reserve(size_t count);
  // Destroys the node of id; false when there is none.
  bool erase(int32_t id);
  // Destroys every node.
  void clear();

  // Calls visit(node) for every node, ascending by id.
  template <class Visit>
  void forEach(Visit visit) const {
    auto it = sparse_.begin();
    for (; it != sparse_.end() && it->first < 0; ++it) visit(*it->second);
    for (UxChartNode* node : dense_)
      if (node != nullptr) visit(*node);
    for (; it != sparse_.end(); ++it) visit(*it->second);
  }

private:
  // Whether id may join the vector, growing it.
  bool fitsDense(int32_t id) const;
  void growDense(size_t size);
  // Registers node under id (not taken).
  void place(int32_t id, UxChartNode* node);
  // A slot for a new node: a reused one, else the next of the newest chunk.
  void* takeSlot();
  // Destroys node and frees or recycles its memory.
  void destroy(UxChartNode* node);
  // Whether node lies in one of the chunks.
  bool inChunks(const UxChartNode* node) const;

  // A chunk of node slots, kept in ascending order of address.
  struct Chunk {
    char* begin;
    char* end;
  };

  BulkVector<UxChartNode*> dense_;  // index = id; null where there is no node (bulk memory)
  std::map<int32_t, UxChartNode*> sparse_;  // every other id; never one below dense_.size()
  size_t size_ = 0;
  std::vector<Chunk> chunks_;
  char* nextSlot_ = nullptr;  // the first unused slot of the newest chunk
  char* chunkEnd_ = nullptr;
  size_t newestChunkNodes_ = 0;
  std::vector<void*> freeSlots_;  // slots of erased nodes
  size_t separateNodes_ = 0;      // nodes taken by insert, each its own allocation
};
