#include "scenario/command_record_arena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "scenario/command_catalog.h"

namespace {

// The header before every record: the block of a record made by an arena, else null.
constexpr size_t kRecordHeader = sizeof(BulkBlock*);
static_assert(alignof(UxKorvanEditData) <= kRecordHeader);
// The arena's blocks grow from a small first one (a small project stays small) to 4 MB.
constexpr size_t kFirstRecordBlock = size_t{64} << 10;
constexpr size_t kLargestRecordBlock = size_t{4} << 20;

BulkBlock*& headerOf(void* record) {
  return *reinterpret_cast<BulkBlock**>(static_cast<char*>(record) - kRecordHeader);
}

}  // namespace

void* UxKorvanEditData::operator new(size_t bytes) {
  void* memory = std::malloc(kRecordHeader + bytes);
  if (memory == nullptr) throw std::bad_alloc();
  void* record = static_cast<char*>(memory) + kRecordHeader;
  headerOf(record) = nullptr;
  return record;
}

void UxKorvanEditData::operator delete(void* record) noexcept {
  if (record == nullptr) return;
  if (BulkBlock* block = headerOf(record))
    releaseBulkBlock(block);
  else
    std::free(static_cast<char*>(record) - kRecordHeader);
}

CommandRecordArena::CommandRecordArena() : carver_(kFirstRecordBlock, kLargestRecordBlock) {}

std::unique_ptr<UxKorvanEditData> CommandRecordArena::make() {
  BulkBlock* block = nullptr;
  void* record =
      static_cast<char*>(carver_.carve(kRecordHeader + sizeof(UxKorvanEditData), block)) +
      kRecordHeader;
  headerOf(record) = block;
  // Placement new: the class's own operator new would allocate again.
  return std::unique_ptr<UxKorvanEditData>(::new (record) UxKorvanEditData);
}

int CommandRecordArena::codeOf(std::string_view name) {
  // The slot: the name's length and first eight bytes, mixed.
  uint64_t head = 0;
  std::memcpy(&head, name.data(), name.size() < 8 ? name.size() : 8);
  const uint64_t mixed = (head ^ name.size()) * 0x9E3779B97F4A7C15ull;
  KnownName& slot = names_[static_cast<size_t>(mixed >> 56) % kNameSlots];
  if (slot.code >= 0 && slot.name == name) return slot.code;
  const int code = CommandCatalog::codeOf(name);
  if (code >= 0) slot = {*CommandCatalog::nameOf(code), code};
  return code;
}
