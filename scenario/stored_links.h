#pragma once
// StoredLinks: the references of one node record as the file holds them, node ids not yet
// resolved into nodes. The ids of the four lists lie one after another in a shared pool.

#include <cstdint>
#include <vector>

#include "core/block_arena.h"

namespace yumetsu {

struct StoredLinks {
  // The lists of a record, in their stored order.
  enum List { kInputs = 0, kOutputs = 1, kReferrers = 2, kChildren = 3, kListCount = 4 };

  int32_t parent = -1;  // the parent's id; -1 for none
  uint32_t first = 0;   // index in the pool of the first id of the first list
  uint32_t counts[kListCount] = {};

  // Index in the pool of the first id of list.
  uint32_t begin(int list) const {
    uint32_t at = first;
    for (int i = 0; i < list; ++i) at += counts[i];
    return at;
  }
};

// The ids of every list of every record of a read, one after another, in the read's arena.
using StoredIdPool = std::vector<int32_t, ArenaAllocator<int32_t>>;

}  // namespace yumetsu
