#include "core/fc_string_arena.h"

#include <cstring>
#include <new>
#include <string>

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
  char* text = startText(out, bytes.size());
  std::memcpy(text, bytes.data(), bytes.size());
}

char* FCStringArena::startText(FCString& out, size_t maxBytes) {
  if (maxBytes > kLongestText) {
    out.assign(16, std::string(maxBytes, ' '));  // a buffer of its own, not shared
    return out.rep_->text;
  }
  BulkBlock* block = nullptr;
  void* memory;
  try {
    memory = carver_.carve(sizeof(FCStringRep) + maxBytes + 1, block);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryException("FCStringArena");
  }
  auto* rep = new (memory) FCStringRep;
  const auto length = static_cast<int32_t>(maxBytes);
  rep->length = length;
  rep->capacity = length + 1;
  rep->blockSize = 16;
  rep->text = rep->inlineText();
  rep->block = block;
  rep->text[length] = '\0';
  out.adoptRep(rep);
  return rep->text;
}

void FCStringArena::finishText(FCString& out, size_t length) {
  FCStringRep* rep = out.rep_;
  rep->length = static_cast<int32_t>(length);
  rep->text[length] = '\0';
}

void FCStringArena::take(const FCString& text, int32_t count) {
  text.rep_->references.fetch_add(count, std::memory_order_relaxed);
}

void FCStringArena::shareTaken(FCString& out, const FCString& text) {
  out.adoptRep(text.rep_);  // a reference out held on the same buffer goes back here
}

void FCStringArena::give(const FCString& text, int32_t count) {
  // Never the last references: text itself holds one.
  if (count > 0) text.rep_->references.fetch_sub(count, std::memory_order_acq_rel);
}
