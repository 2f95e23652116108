/*
 * Turns a slot's stored command line into its record, then forgets the line.
 */
#include "scenario/command_slot.h"

#include "scenario/stored_command_lines.h"

namespace yumetsu {

void CommandSlot::readStoredLine() const {
  record_ = StoredCommandLines::readRecord(storedLine_);
  storedLine_ = nullptr;
}

}  // namespace yumetsu
