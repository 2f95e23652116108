#pragma once
// Large pixel buffers are mapped in one call before they are first written: left to
// themselves their pages are faulted in 4 KB at a time while a picture is first drawn, and on
// a virtual machine each fault costs more than filling its page.

#include <cstddef>

namespace yumetsu {

// Buffers from this size on are worth it.
inline constexpr size_t kPrefaultFrom = size_t{1} << 20;

// Maps the whole pages inside [data, data + size) now, writable. Only advice: a system that
// does not know it faults the pages in later, as before.
void prefaultPages(void* data, size_t size);

}  // namespace yumetsu
