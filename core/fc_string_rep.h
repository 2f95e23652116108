#pragma once
// FCStringRep: the shared, zero-terminated byte buffer behind FCString.

#include <atomic>
#include <cstdint>

namespace yumetsu {

// Shared by every FCString that copied it; the last release frees it. The reference count is
// changed atomically, so strings sharing a rep may be read from several threads. A rep made
// from texts has capacity = blockSize * ((length + 1) / blockSize + 1); appends that outgrow
// it grow the capacity geometrically. text[length] is always 0 and length < capacity.
struct FCStringRep {
  std::atomic<int32_t> references{1};
  int32_t length = 0;     // bytes, without the terminating zero
  int32_t capacity = 0;   // bytes owned by text
  int32_t blockSize = 0;  // allocation granularity asked for, at least 16
  char* text = nullptr;   // owned, zero-terminated

  bool shared() const { return references.load(std::memory_order_acquire) != 1; }
};

}  // namespace yumetsu
