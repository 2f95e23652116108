#pragma once
// IniEditor: changes keys of an initialisation ("INI") file's text in place, the way the
// runtime player's configuration must be changed: every line it does not touch keeps its
// bytes, its own line end ("\r\n" or "\n") and its place, so foreign keys, sections, comments
// and Shift-JIS text pass through unchanged.
//
// Lines: "[name]" opens a section (the name ends at the first "]", double-byte aware);
// "key=value" is a key line unless it starts with ";" (a comment) or "["; blanks around names
// and values are not part of them. Section and key names compare ignoring ASCII case; a
// double-byte character compares exactly. When a section or key occurs twice, the first one
// counts, as the player's reader takes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yumetsu {

class IniEditor {
public:
  // The text to edit (CP932 bytes, any mix of "\r\n" and "\n" line ends).
  explicit IniEditor(std::string_view text = {});

  [[nodiscard]] bool hasSection(std::string_view section) const;

  // The value of key in section, trimmed; nothing when either is missing.
  [[nodiscard]] std::optional<std::string> value(std::string_view section,
                                                 std::string_view key) const;

  // Sets key in section: the key's line is replaced by "key=value"; a missing key gets a line
  // after the section's last non-empty line; a missing section is added at the end. New lines
  // end as the text's first line does ("\r\n" for a text without line ends). Refused (false,
  // nothing changed) when a name or the value holds a line break or a zero byte, the section
  // is empty, holds "]" or ends in a lead byte without its trail, or the key is empty, holds
  // "=" or ";" or starts with "[": each would read back as something else.
  bool set(std::string_view section, std::string_view key, std::string_view value);

  // Deletes every line of key in section; false when there was none.
  bool remove(std::string_view section, std::string_view key);

  // The edited text.
  std::string text() const;

private:
  struct Line {
    std::string content;  // without its line end
    std::string end;      // "\r\n", "\n", or empty for a last line without one
  };

  // Index of the first header line of section; -1 when missing.
  [[nodiscard]] int findSection(std::string_view section) const;
  // One past the section's last line (the next header or the end).
  size_t sectionEnd(size_t header) const;
  // Index of the first line of key within the section at header; -1 when missing.
  [[nodiscard]] int findKey(size_t header, std::string_view key) const;
  // Inserts a line at index, giving the line before it a line end when it has none.
  void insertLine(size_t index, std::string content);

  std::vector<Line> lines_;
  std::string newLine_ = "\r\n";
};

}  // namespace yumetsu
