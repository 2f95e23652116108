/*
 * The constructor puts every slot on free_ and starts the thread. run takes a free slot, fills the
 * block room after its carry room with pread and queues it on filled_. next gives back the slot
 * handed out two calls ago, waits for the front filled block and hands it out. Both sides share
 * the lists and flags under mutex_ and wake each other through the one condition variable. A short
 * or failed read, or reaching end_, sets ended_ and ends the thread; once filled_ is drained, next
 * returns size 0.
 */
#include "scenario/file_read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace yumetsu {

FileReadAhead::FileReadAhead(int fd, int64_t start, int64_t length)
    : fd_(fd),
      nextOffset_(start),
      end_(start + length),
      memory_(kSlots * kSlotBytes, kSlots * kSlotBytes),
      slots_(static_cast<char*>(memory_.allocate(kSlots * kSlotBytes, kPageBytes))) {
  for (size_t i = 0; i < kSlots; ++i) free_.push_back(i);
  // The thread starts only here, once every slot is on free_.
  thread_ = std::jthread([this] { run(); });
}

FileReadAhead::~FileReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();  // before the slots go
}

void FileReadAhead::run() {
  for (;;) {
    size_t slot;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !free_.empty(); });
      if (stopping_) return;
      slot = free_.back();
      free_.pop_back();
    }
    char* into = slots_ + slot * kSlotBytes + kCarryBytes;
    // want is what is left of the stretch, capped at one block: with 2.5 MiB left the reads are 1
    // MiB, 1 MiB, then 0.5 MiB.
    const size_t want = static_cast<size_t>(std::min<int64_t>(end_ - nextOffset_, kBlockBytes));
    size_t got = 0;
    while (got < want) {
      const ssize_t n =
          ::pread(fd_, into + got, want - got, nextOffset_ + static_cast<int64_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // a failure, or the file ends early: the reader takes over there
      got += static_cast<size_t>(n);
    }
    nextOffset_ += static_cast<int64_t>(got);
    // Also last when the stretch is used up exactly, so no empty read follows a full final block.
    const bool last = got < want || nextOffset_ == end_;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      filled_.push_back({slot, got});
      ended_ = last;
    }
    changed_.notify_all();
    if (last) return;
  }
}

FileReadAhead::Block FileReadAhead::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The block before last is given back now; the last one stays, since its last bytes may
  // still be carried over into the block returned now.
  if (previous_ < kSlots) {
    free_.push_back(previous_);
    changed_.notify_all();
  }
  // A slot stays out of free_ for two calls of next, so with four slots the thread is at most two
  // blocks ahead.
  previous_ = inHand_;
  inHand_ = kSlots;
  // After the thread has ended and filled_ is empty, this and every later call return size 0 at
  // once.
  changed_.wait(lock, [&] { return !filled_.empty() || ended_; });
  if (filled_.empty()) return {nullptr, 0};
  const Filled block = filled_.front();
  filled_.erase(filled_.begin());
  // A zero-size block comes from a zero-length stretch or a first read that got nothing; its slot
  // goes straight back.
  if (block.size == 0) {
    free_.push_back(block.slot);
    return {nullptr, 0};
  }
  inHand_ = block.slot;
  return {slots_ + block.slot * kSlotBytes + kCarryBytes, block.size};
}

}  // namespace yumetsu
