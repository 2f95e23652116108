#pragma once
// StoredCommandLines: the command lines of one read project as its file holds them, kept for
// the records that are read from them on first use (see CommandSlot). Opening a project thus
// copies each line once instead of reading a million records nobody has looked at yet. The
// lines are packed one after another, each after its length, into the store's own blocks; every
// line stays where it is until the store is cleared or destroyed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/block_arena.h"
#include "scenario/command_record.h"

namespace yumetsu {

class StoredCommandLines {
public:
  StoredCommandLines() = default;
  StoredCommandLines(const StoredCommandLines&) = delete;
  StoredCommandLines& operator=(const StoredCommandLines&) = delete;

  // Keeps a copy of the stored bytes of a line and returns where it lies.
  const char* keep(std::string_view bytes);
  // The bytes of a line that keep returned.
  static std::string_view bytesAt(const char* line);
  // The record read from a line that keep returned (its text ends at the first zero of its
  // bytes).
  static std::unique_ptr<UxKorvanEditData> readRecord(const char* line);
  // Gives every line up.
  void clear() noexcept { blocks_.release(); }

private:
  BlockArena blocks_;
};

}  // namespace yumetsu
