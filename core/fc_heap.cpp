#include "core/fc_heap.h"

#include <cstdint>
#include <cstdlib>

#include "core/diagnostic.h"

namespace yumetsu {

void* FCHeap(size_t bytes, uint32_t flags) {
  // No allocator can satisfy more than PTRDIFF_MAX bytes: fail without asking.
  void* block =
      bytes <= static_cast<size_t>(PTRDIFF_MAX) ? std::malloc(bytes ? bytes : 1) : nullptr;
  if (!block && (flags & kHeapThrowOnFailure)) throw NotEnoughMemoryException("FCHeap - malloc");
  return block;
}

void FCHeapFree(void* block) { std::free(block); }

}  // namespace yumetsu
