#include "scenario/command_slot.h"

#include "scenario/stored_command_lines.h"

void CommandSlot::readStoredLine() const {
  const char* line = reinterpret_cast<const char*>(word_ & ~kLineMark);
  word_ = reinterpret_cast<uintptr_t>(StoredCommandLines::readRecord(line).release());
}
