/*
 * Stores each line as a 32-bit length followed by its bytes, in one arena allocation of alignment
 * 1. The length is read back with memcpy because the prefix need not be aligned.
 */
#include "scenario/stored_command_lines.h"

#include <cstdint>
#include <cstring>

namespace yumetsu {

const char* StoredCommandLines::keep(std::string_view bytes) {
  const auto length = static_cast<uint32_t>(bytes.size());  // a stored field's length is 32-bit
  auto* line = static_cast<char*>(blocks_.allocate(sizeof length + bytes.size(), 1));
  std::memcpy(line, &length, sizeof length);
  std::memcpy(line + sizeof length, bytes.data(), bytes.size());
  return line;
}

std::string_view StoredCommandLines::bytesAt(const char* line) {
  uint32_t length;
  std::memcpy(&length, line, sizeof length);
  return std::string_view(line + sizeof length, length);
}

std::unique_ptr<UxKorvanEditData> StoredCommandLines::readRecord(const char* line) {
  const std::string_view bytes = bytesAt(line);
  auto record = std::make_unique<UxKorvanEditData>();
  size_t end = 0;
  // The text given to readLine stops at the first zero byte, or runs the full length when there is
  // none: the bytes "ab\0c" give "ab".
  record->readLine(bytes.substr(0, strnlen(bytes.data(), bytes.size())), &end);
  return record;
}

}  // namespace yumetsu
