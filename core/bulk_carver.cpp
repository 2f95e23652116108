/*
 * A block starts with a large bias held by its carver, and carving adds no count. leaveBlock
 * trades the bias for the number of objects carved, so each object's releaseBulkBlock takes away
 * one and the last one frees the block.
 */
#include "core/bulk_carver.h"

#include <algorithm>
#include <new>

#include "core/bulk_memory.h"

namespace {

// Held by a carver on its current block: no count of early releases can reach zero.
constexpr int64_t kCarverBias = int64_t{1} << 40;

constexpr size_t kBlockHeader = (sizeof(BulkBlock) + 7) & ~size_t{7};

}  // namespace

void releaseBulkBlock(BulkBlock* block, int64_t count) noexcept {
  // fetch_sub returns the old count, so only the release that brings it to zero destroys and gives
  // back the block. acq_rel orders every earlier use before the freeing.
  if (block->references.fetch_sub(count, std::memory_order_acq_rel) == count) {
    const size_t bytes = block->bytes;
    block->~BulkBlock();
    bulkMemory().give(block, bytes);
  }
}

void BulkCarver::startBlock() {
  const size_t bytes = nextBlockBytes_;
  void* memory = bulkMemory().take(bytes);
  // The old block is left only after take succeeds: when take throws, the carver keeps its current
  // block.
  leaveBlock();
  block_ = new (memory) BulkBlock;
  block_->bytes = bytes;
  block_->references.store(kCarverBias, std::memory_order_relaxed);
  next_ = static_cast<char*>(memory) + kBlockHeader;
  prefetched_ = reinterpret_cast<uintptr_t>(next_);
  left_ = bytes - kBlockHeader;
  // Doubles up to largestBlockBytes_ and never shrinks below this block: with 64 KB first and 256
  // KB largest, blocks go 64, 128, 256, 256 KB.
  nextBlockBytes_ = std::min(2 * bytes, std::max(largestBlockBytes_, bytes));
}

void BulkCarver::leaveBlock() noexcept {
  if (block_ == nullptr) return;
  releaseBulkBlock(block_, kCarverBias - carved_);
  block_ = nullptr;
  next_ = nullptr;
  left_ = 0;
  carved_ = 0;
}
