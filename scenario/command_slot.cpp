#include "scenario/command_slot.h"

#include <cstring>
#include <string_view>

#include "scenario/stored_command_lines.h"

void CommandSlot::readStoredLine() const {
  const std::string_view bytes = StoredCommandLines::bytesAt(storedLine_);
  auto record = std::make_unique<UxKorvanEditData>();
  size_t end = 0;
  record->readLine(bytes.substr(0, strnlen(bytes.data(), bytes.size())), &end);
  record_ = std::move(record);
  storedLine_ = nullptr;
}
