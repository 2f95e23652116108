#pragma once
// IniProfile: an initialisation ("INI") file read and changed the way the system's profile
// functions do, through an IniEditor: section and key names compare ignoring ASCII case
// (double-byte aware), values are trimmed of surrounding blanks, and every line that is not
// changed, comments included, keeps its bytes and its line end.

#include <optional>
#include <string>
#include <string_view>

#include "core/fc_string.h"
#include "core/ini_editor.h"

namespace yumetsu {

class IniProfile {
public:
  // Reads the file; false (and an empty profile) when it is missing or cannot be read.
  [[nodiscard]] bool load(const FCString& path);
  // Replaces the content with text (CP932).
  void parse(std::string_view text) { editor_ = IniEditor(text); }

  [[nodiscard]] bool hasSection(std::string_view section) const {
    return editor_.hasSection(section);
  }
  // The value of key in section; nullopt when either is missing.
  [[nodiscard]] std::optional<std::string> value(std::string_view section,
                                                 std::string_view key) const {
    return editor_.value(section, key);
  }
  // Sets key in section (see IniEditor::set): refused (false) for names or values that would
  // read back as something else.
  bool setValue(std::string_view section, std::string_view key, std::string_view value) {
    return editor_.set(section, key, value);
  }

  // The whole text ("\r\n" line ends for a new profile).
  std::string text() const { return editor_.text(); }
  // Writes text() through a temporary file renamed over path; the old file stays whole until
  // the new one is complete. False when it cannot be written.
  [[nodiscard]] bool save(const FCString& path) const;

private:
  IniEditor editor_;
};

}  // namespace yumetsu
