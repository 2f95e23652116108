#pragma once
// FCHeap: raw blocks from the process heap, with the framework's choice between a null result
// and a NotEnoughMemoryException on failure.

#include <cstddef>
#include <cstdint>

namespace yumetsu {

// With this flag a failed allocation throws NotEnoughMemoryException("FCHeap - malloc").
inline constexpr uint32_t kHeapThrowOnFailure = 4;

// A block of at least bytes bytes (its content undefined), or null on failure unless flags
// holds kHeapThrowOnFailure. Free it with FCHeapFree only.
void* FCHeap(size_t bytes, uint32_t flags = 0);
// Frees a block from FCHeap; null is ignored.
void FCHeapFree(void* block);

}  // namespace yumetsu
