#pragma once
// FileReadAhead: reads a stretch of a file in blocks on a thread of its own, a few blocks
// ahead of its reader, so that copying the bytes out of the system's cache overlaps the work
// on the blocks before. It reads with pread on the file's descriptor and never asks anything:
// a failed read ends the reading ahead, and the reader goes on by itself from where it ended
// (with the file layer's retry box).

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/block_arena.h"

namespace yumetsu {

class FileReadAhead {
public:
  static constexpr size_t kBlockBytes = size_t{1} << 20;
  // Room before each block for bytes a reader carries over from the block before.
  static constexpr size_t kCarryBytes = kBlockBytes;

  // Starts reading length bytes from offset start of the open descriptor fd. Throws
  // std::system_error when no thread can be had.
  FileReadAhead(int fd, int64_t start, int64_t length);
  // Stops the thread (a block it is reading is finished first).
  ~FileReadAhead();
  FileReadAhead(const FileReadAhead&) = delete;
  FileReadAhead& operator=(const FileReadAhead&) = delete;

  struct Block {
    char* data;   // kCarryBytes of room lie before it
    size_t size;  // 0: the reading ahead has ended (the stretch is read, or a read failed)
  };
  // The next block, once it is read. The block returned before stays as it is until the next
  // call, so that its last bytes can be carried over.
  Block next();

private:
  static constexpr size_t kSlots = 4;
  // Blocks start on a page boundary: the system copies file bytes into a buffer that starts a
  // few bytes past one (as a large heap block does) at half its speed or less.
  static constexpr size_t kPageBytes = 4096;
  static_assert(kCarryBytes % kPageBytes == 0);
  static constexpr size_t kSlotBytes = kCarryBytes + kBlockBytes;

  struct Filled {
    size_t slot;
    size_t size;
  };
  void run();

  const int fd_;
  int64_t nextOffset_;  // where the thread reads next
  const int64_t end_;
  BlockArena memory_;  // the slots
  char* slots_;        // slot i: kSlotBytes from slots_ + i * kSlotBytes, on a page boundary
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Filled> filled_;  // read, in file order
  std::vector<size_t> free_;    // to be read into
  size_t inHand_ = kSlots;      // the slot of the block returned last (kSlots: none)
  size_t previous_ = kSlots;    // the slot of the block returned before it
  bool ended_ = false;          // the thread has read its last block
  bool stopping_ = false;
  std::jthread thread_;  // last: it starts once the members above are in place
};

}  // namespace yumetsu
