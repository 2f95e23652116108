#pragma once
// The header of an update script: the lines up to and including the first "D" line.
//
// A header line is known by its first character (upper or lower case): "C" format, "T" title,
// "V" version, "U" version store, "I" install-folder rule, "S" site, "D" end of the header;
// any other line is passed over. The text up to the first "=" is the line's name; the value
// starts after that "=" and any "=", spaces and tabs that follow it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace patchfiles {

// Where the installed version number is kept ("U" line): the type, then its fields.
//   1 file; section; key   an INI file in the install folder
//   2 key path; value name the current user's keys
//   3 key path; value name the machine's keys
//   4 file; key            a settings text file in the install folder
//   other                  no store
struct VersionStoreRule {
  int type = 0;
  std::vector<std::string> fields;  // after the type
};

// How the install folder is found ("I" line).
//   1 folder               the text after "1;"
//   2, 3 key path; value   a string value of the current user's / machine's keys
//   4 check file; start    the start folder when it holds the check file, else a folder browser
//   other                  the patch folder
struct InstallRule {
  int type = 0;
  std::string rest;                 // the whole text after the type's ";"
  std::vector<std::string> fields;  // after the type
};

enum class HeaderKey {
  Ignored,
  Format,
  Title,
  Version,
  VersionStore,
  Install,
  SiteUrl,
  SiteLabel,
  End
};

struct HeaderLine {
  HeaderKey key = HeaderKey::Ignored;
  std::string value;  // as the key takes it: up to ";" for C, T and V, up to a tab for S
};

// One line's meaning in the header.
HeaderLine readHeaderLine(std::string_view line);

struct ScriptHeader {
  int format = 100;  // "C"; 100 when the script has no "C" line
  std::string title;
  std::optional<std::string> version;  // "V", when the script has one
  VersionStoreRule store;
  std::optional<InstallRule> install;  // the last "I" line
  std::string siteUrl;
  std::string siteLabel;
  bool ended = false;          // a "D" line was met
  size_t operationsStart = 0;  // index of the first line after the "D" line
};

// Takes one header line into header; false when it was the "D" line.
bool applyHeaderLine(ScriptHeader& header, const HeaderLine& line);

// Reads the header of the script's lines (as scriptLines gives them); operationsStart is the line
// after "D", or the number of lines when there is no "D" line.
ScriptHeader parseHeader(const std::vector<std::string>& lines);

// The fields of a value separated by ";".
std::vector<std::string> splitFields(std::string_view value);

}  // namespace patchfiles
