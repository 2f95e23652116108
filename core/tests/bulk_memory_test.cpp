#include "core/bulk_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "core/bulk_carver.h"

namespace {

constexpr size_t kBlock = size_t{64} << 10;

// A block given back is handed out again for its own size only, and the store keeps no more
// than its limit: the rest is freed.
TEST(BulkMemoryStore, KeepsBlocksUpToItsLimitForTheirOwnSize) {
  BulkMemoryStore store(3 * kBlock);
  std::vector<void*> blocks;
  for (int i = 0; i < 4; ++i) blocks.push_back(store.take(kBlock));
  for (void* block : blocks) std::memset(block, 0x5A, kBlock);  // all of it is usable
  for (void* block : blocks) store.give(block, kBlock);
  EXPECT_EQ(store.keptBytes(), 3 * kBlock);

  void* other = store.take(2 * kBlock);  // no kept block of that size
  EXPECT_EQ(store.keptBytes(), 3 * kBlock);
  std::vector<void*> again;
  for (int i = 0; i < 3; ++i) again.push_back(store.take(kBlock));
  EXPECT_EQ(store.keptBytes(), 0u);
  std::vector<void*> kept(blocks.begin(), blocks.begin() + 3);
  std::sort(kept.begin(), kept.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, kept);  // the three kept, each once
  for (void* block : again) std::memset(block, 0, kBlock);
  store.give(again[0], kBlock);
  EXPECT_EQ(store.take(kBlock), again[0]);

  store.give(other, 2 * kBlock);
  for (void* block : again) store.give(block, kBlock);
  EXPECT_EQ(store.keptBytes(), 3 * kBlock);  // the larger block and one small one; two freed
  store.give(nullptr, kBlock);
  EXPECT_EQ(store.keptBytes(), 3 * kBlock);
}

// Carvers on two threads take and give back blocks of the program's store at the same time;
// each object keeps its bytes (the sanitizers watch the rest).
TEST(BulkMemoryStore, CarversOnTwoThreadsShareTheProgramStore) {
  auto carve = [](char fill) {
    for (int round = 0; round < 4; ++round) {
      BulkCarver carver(kBlock, 4 * kBlock);
      std::vector<std::pair<char*, BulkBlock*>> objects;
      for (int i = 0; i < 2000; ++i) {
        BulkBlock* block = nullptr;
        auto* object = static_cast<char*>(carver.carve(200, block));
        std::memset(object, fill, 200);
        objects.emplace_back(object, block);
      }
      for (auto [object, block] : objects) {
        for (int k = 0; k < 200; ++k) ASSERT_EQ(object[k], fill);
        releaseBulkBlock(block);
      }
    }
  };
  std::thread other(carve, 'b');
  carve('a');
  other.join();
}

}  // namespace
