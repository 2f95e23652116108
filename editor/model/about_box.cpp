/*
 * Builds the about box's texts: the program's version string is parsed into four numbers, the
 * numbers become the version line, and the form holds the texts and opens its address only when
 * the link is enabled and the address passes the web-address check.
 */
#include "editor/model/about_box.h"

#include <string>

#include "build_info.h"
#include "core/launcher.h"
#include "editor/model/ui_services.h"
#include "shell_texts.h"

namespace yumetsu {

namespace {

// The product has no web site yet: the link button stays disabled until one is set here.
constexpr std::string_view kWebAddress = "";

}  // namespace

// Reads up to four numbers split by commas, dots or spaces; any other character ends the parse and
// leaves the later numbers 0, so "1.2.3" gives 1, 2, 3, 0.
FileVersion parseFileVersion(std::string_view text) {
  int32_t numbers[4] = {};
  size_t i = 0;
  for (int32_t& number : numbers) {
    while (i < text.size() && (text[i] == ',' || text[i] == '.' || text[i] == ' ')) ++i;
    // Digits stop being taken once a number reaches 100000000, so it stays within int32_t.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number < 100000000)
      number = number * 10 + (text[i++] - '0');
    if (i < text.size() && text[i] != ',' && text[i] != '.' && text[i] != ' ') break;
  }
  return FileVersion{numbers[0], numbers[1], numbers[2], numbers[3]};
}

FileVersion programFileVersion() { return parseFileVersion(YUMETSU_VERSION); }

FCString aboutVersionLine(const FileVersion& version) {
  FCString line(shell_texts::kProductName);
  line.append(shell_texts::kAboutVersion)
      .append(std::to_string(version.major))
      .append(".")
      .append(std::to_string(version.minor))
      .append(std::to_string(version.build))
      .append(shell_texts::kAboutRevision)
      .append(std::to_string(version.revision));
  return line;
}

AboutBoxForm::AboutBoxForm(const FileVersion& version)
    : title(shell_texts::kAboutTitle),
      versionLine(aboutVersionLine(version)),
      description(shell_texts::kAboutDescription),
      address(kWebAddress) {
  // The label is the link prefix followed by the address as held.
  linkLabel = FCString(shell_texts::kAboutLinkPrefix);
  linkLabel.append(address);
}

void AboutBoxForm::openAddress(UiServices& ui) const {
  if (linkEnabled() && isWebAddress(address.view())) ui.openWebAddress(address);
}

}  // namespace yumetsu
