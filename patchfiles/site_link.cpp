/*
 * Builds the texts of the site button and the site question from a SiteLink, and formats the
 * program's version line from a comma-separated file version.
 */
#include "patchfiles/site_link.h"

#include <vector>

#include "core/launcher.h"
#include "patchfiles/framework_names.h"
#include "patchfiles_texts.h"

namespace patchfiles {

SiteLink SiteLink::fromScript(std::string_view address, std::string_view label,
                              const SiteLink& fallback) {
  // Either an address or a label replaces the fallback wholly, so a label alone gives a link with
  // no address.
  if (address.empty() && label.empty()) return fallback;
  return SiteLink{std::string(address), std::string(label)};
}

FCString SiteLink::buttonLabel() const {
  // A label takes priority over the address for the button text.
  if (!label.empty()) return FCString(std::string_view(label));
  if (!address.empty()) {
    FCString text(patchfiles_texts::kSiteGo);
    text.append(address);
    return text;
  }
  return FCString(patchfiles_texts::kNoSite);
}

bool SiteLink::enabled() const { return isWebAddress(address); }

FCString SiteLink::questionTitle() const { return FCString(patchfiles_texts::kSiteQuestionTitle); }

FCString SiteLink::questionText() const {
  FCString text(patchfiles_texts::kSiteQuestion);
  text.append(address);
  text.append(patchfiles_texts::kSiteQuestionEnd);
  return text;
}

FCString versionLine(std::string_view fileVersion) {
  std::vector<std::string_view> numbers;
  size_t pos = 0;
  // At most four fields are read; any text after a fourth comma is ignored.
  while (numbers.size() < 4) {
    size_t comma = fileVersion.find(',', pos);
    std::string_view field = fileVersion.substr(
        pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    size_t first = field.find_first_not_of(" \t");
    size_t last = field.find_last_not_of(" \t");
    numbers.push_back(first == std::string_view::npos ? std::string_view()
                                                      : field.substr(first, last - first + 1));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  // When fewer than four numbers are given, the missing ones are left empty.
  numbers.resize(4);
  FCString line(patchfiles_texts::kVersionPrefix);
  line.append(numbers[0]);
  line.append('.');
  // The second and third numbers are joined with no separator: "1,2,3,4" gives "patchFiles ver.
  // 1.23  rev. 4".
  line.append(numbers[1]);
  line.append(numbers[2]);
  line.append(patchfiles_texts::kVersionRevision);
  line.append(numbers[3]);
  return line;
}

}  // namespace patchfiles
