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

class CommandSlot {
public:
  CommandSlot() = default;
  ~CommandSlot() { delete record(); }
  CommandSlot(const CommandSlot&) = delete;
  CommandSlot& operator=(const CommandSlot&) = delete;

  CommandSlot& operator=(std::unique_ptr<UxKorvanEditData> record) noexcept {
    delete this->record();
    word_ = reinterpret_cast<uintptr_t>(record.release());
    return *this;
  }
  CommandSlot& operator=(std::nullptr_t) noexcept {
    return *this = std::unique_ptr<UxKorvanEditData>();
  }
  void reset() noexcept { *this = nullptr; }
  // The record is to be read from a line that StoredCommandLines::keep returned (its stored
  // bytes, which end at the first zero).
  void keepStoredLine(const char* line) noexcept {
    delete record();
    word_ = reinterpret_cast<uintptr_t>(line) | kLineMark;
  }

  explicit operator bool() const noexcept { return word_ != 0; }
  friend bool operator==(const CommandSlot& slot, std::nullptr_t) noexcept { return !slot; }
  // The record, read now if it has not been yet; null when there is none.
  UxKorvanEditData* get() const {
    if (waitsForReading()) readStoredLine();
    return reinterpret_cast<UxKorvanEditData*>(word_);
  }
  UxKorvanEditData* operator->() const { return get(); }
  UxKorvanEditData& operator*() const { return *get(); }
  // Whether the record waits to be read from its stored line.
  bool waitsForReading() const noexcept { return (word_ & kLineMark) != 0; }

private:
  // One word for a million nodes: the record's address, or the stored line's address with its
  // lowest bit set (kept lines start on even addresses, see StoredCommandLines::keep), or 0.
  static constexpr uintptr_t kLineMark = 1;

  // The record held, null while the line waits.
  UxKorvanEditData* record() const noexcept {
    return waitsForReading() ? nullptr : reinterpret_cast<UxKorvanEditData*>(word_);
  }
  void readStoredLine() const;

  mutable uintptr_t word_ = 0;
};
