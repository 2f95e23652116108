#pragma once
// CommandSlot: the command record of a chart node. It holds the record itself, or (after a
// project is opened) the node's stored command line, which is read into a record the first
// time anything looks at it; either way it is used as the record's owning pointer is:
// `node.command->code`, `*node.command`, `if (node.command)`, `node.command = record`.
//
// Reading on first use changes nothing a caller can see: the record is exactly what reading
// the line at open would have made. Like the rest of its node, a slot is used by one thread at
// a time; the stored line must outlive the slot (its manager's StoredCommandLines does).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "scenario/command_record.h"

namespace yumetsu {

class CommandSlot {
public:
  CommandSlot() = default;
  CommandSlot(const CommandSlot&) = delete;
  CommandSlot& operator=(const CommandSlot&) = delete;

  CommandSlot& operator=(std::unique_ptr<UxKorvanEditData> record) noexcept {
    record_ = std::move(record);
    storedLine_ = nullptr;
    return *this;
  }
  CommandSlot& operator=(std::nullptr_t) noexcept {
    return *this = std::unique_ptr<UxKorvanEditData>();
  }
  void reset() noexcept { *this = nullptr; }
  // The record is to be read from a line that StoredCommandLines::keep returned.
  void keepStoredLine(const char* line) noexcept {
    record_.reset();
    storedLine_ = line;
  }

  explicit operator bool() const noexcept { return record_ != nullptr || storedLine_ != nullptr; }
  friend bool operator==(const CommandSlot& slot, std::nullptr_t) noexcept { return !slot; }
  // The record, read now if it has not been yet; null when there is none.
  UxKorvanEditData* get() const {
    if (waitsForReading()) readStoredLine();
    return record_.get();
  }
  UxKorvanEditData* operator->() const { return get(); }
  UxKorvanEditData& operator*() const { return *get(); }
  // Whether the record waits to be read from its stored line.
  bool waitsForReading() const noexcept { return storedLine_ != nullptr; }

private:
  void readStoredLine() const;

  // At most one of the two is set.
  mutable std::unique_ptr<UxKorvanEditData> record_;
  mutable const char* storedLine_ = nullptr;
};

}  // namespace yumetsu
