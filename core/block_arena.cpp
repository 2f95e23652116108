#include "core/block_arena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>

// Blocks come straight from the system, where the leak checker does not look for pointers:
// it is told of them, so that what the objects in a block own is not taken for a leak.
#if defined(__SANITIZE_ADDRESS__)
#define YUMETSU_TELL_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YUMETSU_TELL_LEAK_CHECKER 1
#endif
#endif
#ifdef YUMETSU_TELL_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace yumetsu {

namespace {

constexpr size_t kPageBytes = 4096;

size_t roundUp(size_t bytes, size_t multiple) {
  return (bytes + multiple - 1) / multiple * multiple;
}

constexpr size_t kHugePageBytes = size_t{2} << 20;

// size bytes of fresh memory with their pages present. A block of whole huge pages starts on a
// huge page and asks for huge pages: the system then makes it present in 2 MB steps instead of
// 4 KB ones. Throws std::bad_alloc.
void* mapBlock(size_t size) {
  const bool huge = size % kHugePageBytes == 0;
  const size_t mapped = huge ? size + kHugePageBytes : size;
  void* taken = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (taken == MAP_FAILED) throw std::bad_alloc();
  char* start = static_cast<char*>(taken);
  if (huge) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(taken);
    start = reinterpret_cast<char*>(roundUp(at, kHugePageBytes));
    const size_t head = static_cast<size_t>(start - static_cast<char*>(taken));
    if (head > 0) ::munmap(taken, head);
    if (mapped - head > size) ::munmap(start + size, mapped - head - size);
    ::madvise(start, size, MADV_HUGEPAGE);
  }
  // Without this (an older system), the pages come one fault at a time as they are first used.
  ::madvise(start, size, MADV_POPULATE_WRITE);
  return start;
}

}  // namespace

BlockArena::BlockArena(size_t firstBlockBytes, size_t largestBlockBytes)
    : nextBlockBytes_(roundUp(std::max<size_t>(firstBlockBytes, kPageBytes), kPageBytes)),
      largestBlockBytes_(std::max(roundUp(largestBlockBytes, kPageBytes), nextBlockBytes_)) {}

void* BlockArena::allocate(size_t bytes, size_t alignment) {
  auto aligned = [&] {
    const uintptr_t at = reinterpret_cast<uintptr_t>(next_);
    return reinterpret_cast<char*>((at + alignment - 1) & ~uintptr_t{alignment - 1});
  };
  char* at = aligned();
  if (next_ == nullptr || at > end_ || static_cast<size_t>(end_ - at) < bytes) {
    startBlock(bytes + alignment);
    at = aligned();
  }
  next_ = at + bytes;
  return at;
}

void BlockArena::startBlock(size_t bytes) {
  const size_t wanted = std::max(bytes, nextBlockBytes_);
  const size_t size = roundUp(wanted, wanted >= kHugePageBytes ? kHugePageBytes : kPageBytes);
  // Room in the list first, so that a failed mapping or push leaves the arena as it was.
  blocks_.reserve(blocks_.size() + 1);
  void* start = mapBlock(size);
  blocks_.push_back({start, size});
#ifdef YUMETSU_TELL_LEAK_CHECKER
  __lsan_register_root_region(start, size);
#endif
  bytesHeld_ += size;
  next_ = static_cast<char*>(start);
  end_ = next_ + size;
  if (size >= nextBlockBytes_) nextBlockBytes_ = std::min(2 * nextBlockBytes_, largestBlockBytes_);
}

void BlockArena::release() noexcept {
  for (const Block& block : blocks_) {
#ifdef YUMETSU_TELL_LEAK_CHECKER
    __lsan_unregister_root_region(block.start, block.bytes);
#endif
    ::munmap(block.start, block.bytes);
  }
  blocks_.clear();
  next_ = end_ = nullptr;
  bytesHeld_ = 0;
}

}  // namespace yumetsu
