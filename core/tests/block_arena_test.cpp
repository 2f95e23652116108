#include "core/block_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace yumetsu {

namespace {

// Every piece is aligned as asked, usable in full and apart from every other; a request larger
// than the largest block gets a block of its own; release gives every block back, and the
// arena serves again afterwards.
TEST(BlockArena, HandsOutAlignedSeparatePiecesAndGivesEverythingBack) {
  BlockArena arena(4096, 16384);
  EXPECT_EQ(arena.bytesHeld(), 0u);
  struct Piece {
    char* at;
    size_t bytes;
  };
  std::vector<Piece> pieces;
  const size_t sizes[] = {1, 7, 64, 100, 3000, 5000, 40000, 17};
  const size_t alignments[] = {1, 8, 64, 4096};
  for (int round = 0; round < 20; ++round)
    for (size_t bytes : sizes)
      for (size_t alignment : alignments) {
        auto* at = static_cast<char*>(arena.allocate(bytes, alignment));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % alignment, 0u) << bytes << " " << alignment;
        std::memset(at, static_cast<int>(pieces.size() & 0xFF), bytes);
        pieces.push_back({at, bytes});
      }
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t k = 0; k < pieces[i].bytes; ++k)
      ASSERT_EQ(static_cast<unsigned char>(pieces[i].at[k]), i & 0xFF) << "piece " << i;
  EXPECT_GT(arena.bytesHeld(), 40000u);
  arena.release();
  EXPECT_EQ(arena.bytesHeld(), 0u);
  std::memset(arena.allocate(100, 8), 0, 100);
  EXPECT_GT(arena.bytesHeld(), 0u);
}

}  // namespace

}  // namespace yumetsu
