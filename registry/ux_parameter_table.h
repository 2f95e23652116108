#pragma once
// UxParameterTable: the descriptions of the 32 project parameters ("def.params.txt", lines
// "index<TAB>description", no comment lines). The table is absent until the file was read or a
// description set; an absent table writes nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

class UxParameterTable {
public:
  static constexpr int kCount = 32;
  static constexpr const char* kFileName = "def.params.txt";

  const FCString& path() const { return path_; }
  void setPath(const FCString& path) { path_ = path; }
  void clear();

  bool present() const { return descriptions_.has_value(); }
  // The description of index 0..31; nothing when absent or out of range.
  std::optional<FCString> description(int index) const;
  // Sets the description of index 0..31 (the table becomes present); ignored for other
  // indexes and without a path.
  void setDescription(int index, const FCString& text);

  // Reads the lines: indexes outside 0..31 are ignored, a later line replaces an earlier one, a
  // first field that is not a number counts as index 0. The table becomes present.
  void readText(std::string_view text);
  // Exactly 32 lines, index 0 to 31: index, tab, description, "\n". Empty when absent.
  FCString text() const;
  // Loads path: absent when the file does not exist.
  void load(const FCString& path);
  // Writes the file when the table is present and has a path.
  void save() const;

private:
  FCString path_;
  std::optional<std::array<FCString, kCount>> descriptions_;
};

}  // namespace yumetsu
