#include "scenario/stored_command_lines.h"

#include <cstdint>
#include <cstring>

#include "core/bulk_memory.h"

const char* StoredCommandLines::keep(std::string_view bytes) {
  const uint32_t length = static_cast<uint32_t>(bytes.size());
  const size_t needed = sizeof length + bytes.size();
  char* line;
  if (needed > kLargestPackedLine) {
    largeLines_.push_back(std::make_unique<char[]>(needed));
    line = largeLines_.back().get();
  } else {
    if (needed > left_) {
      blocks_.reserve(blocks_.size() + 1);
      next_ = static_cast<char*>(bulkMemory().take(kBlockBytes));
      blocks_.push_back(next_);
      left_ = kBlockBytes;
    }
    line = next_;
    next_ += needed;
    left_ -= needed;
  }
  std::memcpy(line, &length, sizeof length);
  std::memcpy(line + sizeof length, bytes.data(), bytes.size());
  return line;
}

std::string_view StoredCommandLines::bytesAt(const char* line) {
  uint32_t length;
  std::memcpy(&length, line, sizeof length);
  return std::string_view(line + sizeof length, length);
}

void StoredCommandLines::clear() noexcept {
  for (char* block : blocks_) bulkMemory().give(block, kBlockBytes);
  blocks_.clear();
  largeLines_.clear();
  next_ = nullptr;
  left_ = 0;
}
