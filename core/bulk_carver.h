#pragma once
// BulkCarver: the shared blocks that the many small objects of one bulk read (strings,
// command records) are carved from, one allocation per block instead of one per object.
//
// (Transparent huge pages were tried for these blocks: filling warm huge pages costs a fifth
// of what 4 KB pages cost, but the first touch of cold ones in a virtual machine costs ten
// times as much, so a first open could become several times slower. Plain heap blocks behave
// the same every time.)

#include <atomic>
#include <cstddef>
#include <cstdint>

// The header of a block shared by the objects a BulkCarver carved from it.
struct BulkBlock {
  std::atomic<int64_t> references{0};
  size_t bytes = 0;  // the whole block, header included
};

// Gives up count references on block, giving it back as bulk memory with the last.
void releaseBulkBlock(BulkBlock* block, int64_t count = 1) noexcept;

// Carves objects one after another out of shared blocks of bulk memory (core/bulk_memory.h)
// that grow from firstBlockBytes to largestBlockBytes. Each object carved holds one reference
// on its block, to be given back with releaseBulkBlock when the object goes, from any thread;
// a block is given back once the carver has left it and its last object is gone. Objects may
// outlive the carver.
class BulkCarver {
public:
  // The largest object that fits any block.
  static constexpr size_t kLargestObject = 4096;

  BulkCarver(size_t firstBlockBytes, size_t largestBlockBytes)
      : nextBlockBytes_(firstBlockBytes), largestBlockBytes_(largestBlockBytes) {}
  ~BulkCarver() { leaveBlock(); }
  BulkCarver(const BulkCarver&) = delete;
  BulkCarver& operator=(const BulkCarver&) = delete;

  // bytes (at most kLargestObject) aligned to 8 in the current block, whose header goes to
  // block. Throws std::bad_alloc when there is no memory.
  void* carve(size_t bytes, BulkBlock*& block) {
    bytes = (bytes + 7) & ~size_t{7};
    if (bytes > left_) startBlock();
    void* at = next_;
    next_ += bytes;
    left_ -= bytes;
    ++carved_;
    block = block_;
    // The objects of a bulk read are written one after another: asking for the memory a little
    // ahead of them, line by line, hides the wait for it (a hint only, harmless past the
    // block's end).
    const uintptr_t ahead = reinterpret_cast<uintptr_t>(next_) + kPrefetchAhead;
    while (prefetched_ < ahead) {
      __builtin_prefetch(reinterpret_cast<const void*>(prefetched_), 1);
      prefetched_ += kCacheLine;
    }
    return at;
  }

private:
  static constexpr size_t kPrefetchAhead = 512;
  static constexpr size_t kCacheLine = 64;

  void startBlock();
  // Leaves the current block to the objects carved from it.
  void leaveBlock() noexcept;

  BulkBlock* block_ = nullptr;
  char* next_ = nullptr;  // where the next object goes
  uintptr_t prefetched_ = 0;  // memory up to here was asked for ahead of use
  size_t left_ = 0;       // bytes free after next_
  int64_t carved_ = 0;    // objects carved from block_
  size_t nextBlockBytes_;
  size_t largestBlockBytes_;
};
