#pragma once
// BlockArena: memory that one owner (an open project's nodes and stored command lines) takes
// from the system in large blocks and gives back all at once, when the owner releases it or
// goes. Nothing is given back piece by piece: the owner reuses what it no longer needs.
//
// Blocks are mapped straight from the system with their pages made present at once: a project
// of a million nodes fills several hundred megabytes, and making the pages present block by
// block costs far less than taking one page fault per page as the nodes are first written.
// Blocks grow from firstBlockBytes to largestBlockBytes, so a small project stays small.

#include <cstddef>
#include <vector>

namespace yumetsu {

class BlockArena {
public:
  static constexpr size_t kDefaultFirstBlockBytes = size_t{64} << 10;
  static constexpr size_t kDefaultLargestBlockBytes = size_t{32} << 20;

  explicit BlockArena(size_t firstBlockBytes = kDefaultFirstBlockBytes,
                      size_t largestBlockBytes = kDefaultLargestBlockBytes);
  ~BlockArena() { release(); }
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;

  // bytes of uninitialised memory aligned to alignment (a power of two, at most 4096), valid
  // until release(). A request larger than the largest block gets a block of its own. Throws
  // std::bad_alloc when the system has no memory to give.
  void* allocate(size_t bytes, size_t alignment);
  // Gives every block back to the system.
  void release() noexcept;
  // The bytes of every block held now.
  size_t bytesHeld() const { return bytesHeld_; }

private:
  struct Block {
    void* start;
    size_t bytes;
  };
  // Maps a new block of at least bytes and makes it the current one.
  void startBlock(size_t bytes);

  std::vector<Block> blocks_;
  char* next_ = nullptr;  // the first free byte of the current block
  char* end_ = nullptr;   // the end of the current block
  size_t nextBlockBytes_;
  size_t largestBlockBytes_;
  size_t bytesHeld_ = 0;
};

// The allocator of a container whose storage comes from an arena (for the large arrays of a
// bulk read): what the container gives back stays in the arena until the arena releases it.
template <class T>
class ArenaAllocator {
public:
  using value_type = T;

  explicit ArenaAllocator(BlockArena& arena) : arena_(&arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena_(other.arena()) {}  // NOLINT: rebinding

  T* allocate(size_t n) { return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T*, size_t) noexcept {}
  BlockArena* arena() const { return arena_; }
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena_ == other.arena();
  }

private:
  BlockArena* arena_;
};

}  // namespace yumetsu
