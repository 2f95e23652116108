#pragma once
// StoredTree: the links of the node records of one read as the file holds them (ids, not yet
// nodes), kept in compact arrays by load index, and the check that they already form a sound
// tree. A file the editor wrote passes, and its nodes can then be linked in one pass without
// looking at a node twice; a file that does not pass (an id naming no record, a "none" id in a
// list, a refLink member that is an ancestor, or any fault) takes the reader's general path,
// which drops, repairs or refuses with the precise message. The check is therefore strict: it
// accepts only what the general path would accept unchanged.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bulk_memory.h"
#include "scenario/stored_links.h"

class StoredTree {
public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // Records are added in file order; index = their number in that order. Makes room for
  // count records (a count the caller has bounded by the bytes present).
  void reserve(uint32_t count);
  // Adds a record: its node id, whether it is an arrow, and its stored links (whose ids lie
  // in pool()).
  void add(int32_t id, bool arrow, const StoredLinks& links) {
    ids_.push_back(id);
    arrows_.push_back(arrow ? 1 : 0);
    links_.push_back(links);
  }
  // The ids of every list of every record, one after another (filled by the record reader).
  StoredIdPool& pool() { return pool_; }
  const StoredIdPool& pool() const { return pool_; }
  StoredLinks& links(uint32_t index) { return links_[index]; }
  const BulkVector<StoredLinks>& allLinks() const { return links_; }
  uint32_t size() const { return static_cast<uint32_t>(ids_.size()); }
  // The node id of the record at index.
  int32_t idAt(uint32_t index) const { return ids_[index]; }

  // True when the records form a tree the general path would take as it is: the root is the
  // record of id 0 (and idRoot 0) without a parent; every other record has a parent that
  // lists it exactly once among its children, and no other record lists it as a child; every
  // parent chain ends at the root; every id of every list names a record; an arrow has one
  // source and one target, neither an arrow, the source a sibling, and is listed exactly once
  // in the source's outputs and the target's inputs; every connection of another record is
  // an arrow leading back to it; arrows have no children; no refLink member is the record
  // itself or an ancestor; idCounter lies above every id (unsigned). No records: true.
  // The records are checked in two halves, side by side on a second thread for trees of at
  // least kParallelCheckRecords records, unless threads says otherwise; the answer is the same.
  enum class Threads { BySize, One, Two };
  static constexpr uint32_t kParallelCheckRecords = 1 << 16;
  bool check(int32_t idRoot, int32_t idCounter, Threads threads = Threads::BySize);

  // After a passing check: the load index of a stored id, and of a record's parent (kNone for
  // the root).
  uint32_t indexOf(int32_t id) const {
    const int64_t at = int64_t{id} - firstId_;
    return at >= 0 && at < static_cast<int64_t>(indexOfId_.size())
               ? indexOfId_[static_cast<size_t>(at)]
               : kNone;
  }
  uint32_t parentIndex(uint32_t index) const { return indexOf(links_[index].parent); }

private:
  // Fills indexOfId_ when the ids lie close together and idCounter lies above them all; false
  // otherwise.
  bool indexIds(int32_t idCounter);
  // Every check of one record that looks at its own links and the records they name, for the
  // records of [begin, end). A mark (a child claimed, an arrow seen from one end) is only set
  // once the record setting it proved to be the one the marked record names, so that no two
  // ranges ever touch the same mark. inOrder: whether every parent came before its child.
  bool checkRecords(uint32_t begin, uint32_t end, bool& inOrder);
  // Each entry of list (outputs or inputs) of the box at index is an arrow whose own stored end
  // on that side names the box, listed once: marked in seen.
  bool checkConnections(uint32_t index, int list, BulkVector<uint8_t>& seen);
  // The arrow at index: one source and one target, neither an arrow, the source a sibling; no
  // children.
  bool checkArrow(uint32_t index) const;
  // Every member of the record's refLink names a record that is neither itself nor one of its
  // ancestors; budget bounds the steps taken along parent chains.
  bool checkReferrers(uint32_t index, int64_t& budget) const;
  // Every parent chain ends at the root (needed only when some parent comes after its child).
  bool checkChains();

  // The arrays of a large read are bulk memory: a project opened again finds them ready.
  BulkVector<int32_t> ids_;
  BulkVector<uint8_t> arrows_;
  BulkVector<StoredLinks> links_;
  StoredIdPool pool_;
  // Built by check():
  int64_t firstId_ = 0;
  BulkVector<uint32_t> indexOfId_;  // id - firstId_ → index
  BulkVector<uint8_t> state_;       // index → the marks of the children and chains check
  BulkVector<uint8_t> seenOut_;     // index → an arrow listed in its source's outputs
  BulkVector<uint8_t> seenIn_;      // index → an arrow listed in its target's inputs
  uint32_t root_ = kNone;
};
