#pragma once
// IniProfile: an initialisation ("INI") file of "[section]" headers and "key=value" lines,
// read and changed the way the system's profile functions do. Section and key names compare
// ignoring ASCII case (double-byte aware); values are trimmed of surrounding blanks. Lines
// that are not changed, comments included, are kept byte for byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

class IniProfile {
public:
  // Reads the file; false (and an empty profile) when it is missing or cannot be read.
  bool load(const FCString& path);
  // Replaces the content with text (CP932).
  void parse(std::string_view text);

  bool hasSection(std::string_view section) const;
  // The value of key in section; nullopt when either is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // Sets key in section: an existing line is replaced, a missing key is added at the end of
  // its section, a missing section is added at the end of the file. Refused (false) for names
  // or values holding a line break, a section name holding "]" and a key holding "=" or
  // starting with "[" or ";": each would read back as something else.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);

  // The whole text, lines ended as the loaded text ended them ("\r\n" for a new profile).
  std::string text() const;
  // Writes text() through a temporary file renamed over path; the old file stays whole until
  // the new one is complete. False when it cannot be written.
  bool save(const FCString& path) const;

private:
  // Index of the section's header line; -1 when missing.
  int findSection(std::string_view section) const;
  // Index of key's line inside the section starting at header (-1: none), and the index
  // after the section's last non-empty line.
  int findKey(int header, std::string_view key, int* insertAt) const;

  std::vector<std::string> lines_;
  std::string lineBreak_ = "\r\n";
  bool endsWithBreak_ = true;
};
