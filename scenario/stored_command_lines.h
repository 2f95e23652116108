#pragma once
// StoredCommandLines: the command lines of one read project as its file holds them, kept for
// the records that are read from them on first use (see CommandSlot). Opening a project thus
// copies each line once instead of reading a million records nobody has looked at yet. The
// lines are packed one after another into large blocks of bulk memory, each prefixed with its
// length; every line stays where it is until the store is cleared or destroyed.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class StoredCommandLines {
public:
  StoredCommandLines() = default;
  ~StoredCommandLines() { clear(); }
  StoredCommandLines(const StoredCommandLines&) = delete;
  StoredCommandLines& operator=(const StoredCommandLines&) = delete;

  // Keeps a copy of the stored bytes of a line and returns where it lies.
  const char* keep(std::string_view bytes);
  // The bytes of a line that keep returned.
  static std::string_view bytesAt(const char* line);
  // Gives every line up.
  void clear() noexcept;

private:
  static constexpr size_t kBlockBytes = size_t{4} << 20;
  // Longer lines get a buffer of their own, so that a block is never mostly left empty.
  static constexpr size_t kLargestPackedLine = kBlockBytes / 16;

  std::vector<char*> blocks_;  // of kBlockBytes each, from bulk memory
  std::vector<std::unique_ptr<char[]>> largeLines_;
  char* next_ = nullptr;  // where the next line goes in the newest block
  size_t left_ = 0;       // bytes free from next_ on
};
