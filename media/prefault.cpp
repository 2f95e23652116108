/*
 * Rounds the buffer inward to whole pages and, where MADV_POPULATE_WRITE exists, asks the kernel
 * to map them writable now; partial pages at either end are left alone.
 */
#include "media/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace yumetsu {

void prefaultPages(void* data, size_t size) {
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (start + page - 1) & ~(page - 1);
  const uintptr_t last = (start + size) & ~(page - 1);
#ifdef MADV_POPULATE_WRITE
  if (last > first)
    (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace yumetsu
