#pragma once
// CountedLock: a recursive critical section that counts the threads using it: the count is
// raised before entering and lowered after leaving, so an owner can see that others wait.
// Meets BasicLockable (use it with std::lock_guard / std::unique_lock).

#include <atomic>
#include <mutex>

namespace yumetsu {

class CountedLock {
public:
  void lock() {
    count_.fetch_add(1, std::memory_order_relaxed);
    mutex_.lock();
  }
  void unlock() {
    mutex_.unlock();
    count_.fetch_sub(1, std::memory_order_relaxed);
  }
  // Holders and waiters at this moment (a holder that entered n times counts n times).
  int count() const { return count_.load(std::memory_order_relaxed); }

private:
  std::recursive_mutex mutex_;
  std::atomic<int> count_{0};
};

}  // namespace yumetsu
