/*
 * Freed blocks are kept in buckets of equal size under one mutex. take hands back a kept block of
 * exactly the asked size before falling back to malloc, and give keeps a block only while the
 * total kept stays within the limit. Kept blocks stay poisoned for AddressSanitizer until taken
 * again.
 */
#include "core/bulk_memory.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// Poisons and unpoisons memory under AddressSanitizer; nothing otherwise.
#include <sanitizer/asan_interface.h>

BulkMemoryStore::~BulkMemoryStore() {
  for (Bucket& bucket : buckets_)
    for (void* block : bucket.blocks) {
      ASAN_UNPOISON_MEMORY_REGION(block, bucket.bytes);
      std::free(block);
    }
}

void* BulkMemoryStore::take(size_t bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Bucket& bucket : buckets_) {
      if (bucket.bytes != bytes || bucket.blocks.empty()) continue;
      void* block = bucket.blocks.back();
      bucket.blocks.pop_back();
      keptBytes_ -= bytes;
      ASAN_UNPOISON_MEMORY_REGION(block, bytes);
      return block;
    }
  }
  // The malloc runs outside the lock, so threads that find no kept block do not wait on one
  // another.
  void* memory = std::malloc(bytes);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void BulkMemoryStore::give(void* memory, size_t bytes) noexcept {
  if (memory == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // With a 1 GB limit and 1000 MB already kept, a 32 MB block is freed rather than kept.
    if (keptBytes_ + bytes <= limit_) {
      try {
        auto bucket = std::find_if(buckets_.begin(), buckets_.end(),
                                   [&](const Bucket& b) { return b.bytes == bytes; });
        // insert and push_back may throw bad_alloc. keptBytes_ is raised only after both succeed,
        // so a throw leaves the count right and the block is freed below.
        if (bucket == buckets_.end()) bucket = buckets_.insert(buckets_.end(), Bucket{bytes, {}});
        bucket->blocks.push_back(memory);
        keptBytes_ += bytes;
        ASAN_POISON_MEMORY_REGION(memory, bytes);
        return;
      } catch (const std::bad_alloc&) {
        // No room to note it: freed below.
      }
    }
  }
  std::free(memory);
}

size_t BulkMemoryStore::keptBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return keptBytes_;
}

BulkMemoryStore& bulkMemory() {
  // Made with new and never deleted, so objects destroyed during program exit can still give their
  // blocks back.
  static BulkMemoryStore* const store = new BulkMemoryStore(BulkMemoryStore::kProgramKeptBytes);
  return *store;
}
