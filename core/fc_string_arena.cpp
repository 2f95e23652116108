#include "core/fc_string_arena.h"

#include <cstring>
#include <new>

#include "core/diagnostic.h"

namespace {

// Blocks grow from a small first one (a small read stays small) to 2 MB.
constexpr size_t kFirstBlockBytes = size_t{64} << 10;
constexpr size_t kLargestBlockBytes = size_t{2} << 20;
// Texts longer than this get a buffer of their own, so that a block is never mostly one text.
constexpr size_t kLongestText = BulkCarver::kLargestObject - sizeof(FCStringRep) - 1;

}  // namespace

FCStringArena::FCStringArena() : carver_(kFirstBlockBytes, kLargestBlockBytes) {}

void FCStringArena::assign(FCString& out, std::string_view bytes) {
  if (bytes.empty()) {
    out.adoptRep(nullptr);
    return;
  }
  if (bytes.size() > kLongestText) {
    out.assign(16, bytes);
    return;
  }
  BulkBlock* block = nullptr;
  void* memory;
  try {
    memory = carver_.carve(sizeof(FCStringRep) + bytes.size() + 1, block);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryException("FCStringArena");
  }
  auto* rep = new (memory) FCStringRep;
  const auto length = static_cast<int32_t>(bytes.size());
  rep->length = length;
  rep->capacity = length + 1;
  rep->blockSize = 16;
  rep->text = rep->inlineText();
  rep->block = block;
  std::memcpy(rep->text, bytes.data(), bytes.size());
  rep->text[length] = '\0';
  out.adoptRep(rep);
}
