#pragma once
// StoredCommandLines: the command lines of one read project as its file holds them, kept for
// the records that are read from them on first use (see CommandSlot). Opening a project thus
// copies each line once instead of reading a million records nobody has looked at yet. The
// lines are packed one after another into large blocks of bulk memory, each after a header
// naming its store and its length; every line stays where it is until the store is cleared or
// destroyed. The records read from the lines are made in the store's CommandRecordArena, so
// that reading every line of a project (a save, an export) costs no allocation per record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "scenario/command_record.h"
#include "scenario/command_record_arena.h"

class StoredCommandLines {
public:
  StoredCommandLines() = default;
  ~StoredCommandLines() { clear(); }
  StoredCommandLines(const StoredCommandLines&) = delete;
  StoredCommandLines& operator=(const StoredCommandLines&) = delete;

  // Keeps a copy of the stored bytes of a line and returns where it lies (an even address).
  const char* keep(std::string_view bytes);
  // The bytes of a line that keep returned.
  static std::string_view bytesAt(const char* line);
  // The record read from a line that keep returned (its text ends at the first zero of its
  // bytes), made in the line's store. Used by one thread at a time, as the store's nodes are.
  static std::unique_ptr<UxKorvanEditData> readRecord(const char* line);
  // Gives every line up.
  void clear() noexcept;

private:
  static constexpr size_t kBlockBytes = size_t{4} << 20;
  // Longer lines get a buffer of their own, so that a block is never mostly left empty.
  static constexpr size_t kLargestPackedLine = kBlockBytes / 16;

  struct LineHeader {
    StoredCommandLines* store;
    uint32_t length;
  };
  static LineHeader headerOf(const char* line);

  CommandRecordArena records_;
  std::vector<char*> blocks_;  // of kBlockBytes each, from bulk memory
  std::vector<std::unique_ptr<char[]>> largeLines_;
  char* next_ = nullptr;  // where the next line goes in the newest block
  size_t left_ = 0;       // bytes free from next_ on
};
