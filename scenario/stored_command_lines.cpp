#include "scenario/stored_command_lines.h"

#include <cstdint>
#include <cstring>

#include "core/bulk_memory.h"

const char* StoredCommandLines::keep(std::string_view bytes) {
  const LineHeader header{this, static_cast<uint32_t>(bytes.size())};
  // Every line starts on a multiple of the header's alignment (CommandSlot marks a line by
  // its address's lowest bit).
  const size_t needed = (sizeof header + bytes.size() + alignof(LineHeader) - 1) &
                        ~(alignof(LineHeader) - 1);
  char* line;
  if (needed > kLargestPackedLine) {
    largeLines_.push_back(std::make_unique_for_overwrite<char[]>(needed));
    line = largeLines_.back().get();
  } else {
    if (needed > left_) {
      // Room first, so that a failed allocation leaves the store as it was.
      if (blocks_.size() == blocks_.capacity()) blocks_.reserve(2 * blocks_.size() + 8);
      next_ = static_cast<char*>(bulkMemory().take(kBlockBytes));
      blocks_.push_back(next_);
      left_ = kBlockBytes;
    }
    line = next_;
    next_ += needed;
    left_ -= needed;
  }
  std::memcpy(line, &header, sizeof header);
  std::memcpy(line + sizeof header, bytes.data(), bytes.size());
  return line;
}

StoredCommandLines::LineHeader StoredCommandLines::headerOf(const char* line) {
  LineHeader header;
  std::memcpy(&header, line, sizeof header);
  return header;
}

std::string_view StoredCommandLines::bytesAt(const char* line) {
  return std::string_view(line + sizeof(LineHeader), headerOf(line).length);
}

std::unique_ptr<UxKorvanEditData> StoredCommandLines::readRecord(const char* line) {
  CommandRecordArena& records = headerOf(line).store->records_;
  const std::string_view bytes = bytesAt(line);
  std::unique_ptr<UxKorvanEditData> record = records.make();
  size_t end = 0;
  record->readLine(bytes.substr(0, strnlen(bytes.data(), bytes.size())), &end, &records);
  return record;
}

void StoredCommandLines::clear() noexcept {
  for (char* block : blocks_) bulkMemory().give(block, kBlockBytes);
  blocks_.clear();
  largeLines_.clear();
  next_ = nullptr;
  left_ = 0;
}
