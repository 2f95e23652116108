#pragma once
// The about box: title "ゆめつぐ について", the version line, the product's one-line
// description and a button "GO -> " + the product's web address that opens it.

#include <cstdint>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

class UiServices;

// The four numbers of a program's file version.
struct FileVersion {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = 0;
  int32_t revision = 0;
};

// Reads up to four decimal numbers separated by commas, dots and blanks ("1, 0, 5, 123",
// "0.1.0"); a missing number is 0, and reading stops at any other character.
FileVersion parseFileVersion(std::string_view text);

// This program's version (the build's version number).
FileVersion programFileVersion();

// "ゆめつぐ ver. " + major + "." + minor + build + "  rev. " + revision: minor and build are
// written one after the other ("1, 0, 5, 123" gives "ゆめつぐ ver. 1.05  rev. 123").
FCString aboutVersionLine(const FileVersion& version);

class AboutBoxForm {
public:
  explicit AboutBoxForm(const FileVersion& version = programFileVersion());

  FCString title;
  FCString versionLine;
  FCString description;
  FCString linkLabel;  // "GO -> " + address
  FCString address;
  // The link button is disabled when its label or its address is empty.
  bool linkEnabled() const { return !linkLabel.empty() && !address.empty(); }
  // The link button: opens the address in the browser (an http(s) address only).
  void openAddress(UiServices& ui) const;
};

}  // namespace yumetsu
