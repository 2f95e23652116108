#pragma once
// BulkMemoryStore: the large blocks that the bulk reads of a project (its nodes, records and
// texts) are built in. A block given back is kept for the next block of the same size, up to a
// limit, instead of going back to the system: a project opened again (an undo restores one)
// then fills memory the program already holds, where fresh pages would each cost the system a
// fault and a clearing. Kept blocks are marked unaddressable for AddressSanitizer until they
// are handed out again. Safe to use from any thread.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class BulkMemoryStore {
public:
  // The program's store keeps up to this many bytes.
  static constexpr size_t kProgramKeptBytes = size_t{1} << 30;

  explicit BulkMemoryStore(size_t keptBytesLimit) : limit_(keptBytesLimit) {}
  // Frees every kept block.
  ~BulkMemoryStore();
  BulkMemoryStore(const BulkMemoryStore&) = delete;
  BulkMemoryStore& operator=(const BulkMemoryStore&) = delete;

  // bytes of memory, aligned as malloc aligns: a kept block of that size when there is one,
  // else new. Throws std::bad_alloc.
  void* take(size_t bytes);
  // Gives back memory that take(bytes) returned: kept while the limit allows, else freed.
  void give(void* memory, size_t bytes) noexcept;
  // Bytes kept now.
  size_t keptBytes() const;

private:
  struct Bucket {
    size_t bytes;
    std::vector<void*> blocks;
  };
  mutable std::mutex mutex_;
  std::vector<Bucket> buckets_;  // bulk reads use a few sizes
  size_t keptBytes_ = 0;
  size_t limit_;
};

// The program's store (never destroyed: blocks may still be given back while it ends).
BulkMemoryStore& bulkMemory();

// The allocator of a bulk read's large arrays: arrays of at least kBulkArrayBytes are bulk
// memory, smaller ones come from the heap.
template <class T>
struct BulkAllocator {
  static_assert(alignof(T) <= alignof(std::max_align_t));
  static constexpr size_t kBulkArrayBytes = size_t{1} << 20;
  using value_type = T;

  BulkAllocator() = default;
  template <class U>
  BulkAllocator(const BulkAllocator<U>&) {}  // NOLINT: rebinding, as allocators do

  T* allocate(size_t n) {
    if (n * sizeof(T) >= kBulkArrayBytes) return static_cast<T*>(bulkMemory().take(n * sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n * sizeof(T) >= kBulkArrayBytes)
      bulkMemory().give(p, n * sizeof(T));
    else
      std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const BulkAllocator<U>&) const {
    return true;
  }
};

template <class T>
using BulkVector = std::vector<T, BulkAllocator<T>>;
