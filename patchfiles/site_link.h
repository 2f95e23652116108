#pragma once
// The site button of the information boxes and their version line.

#include <string>
#include <string_view>

#include "core/fc_string.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {

// The address the site button opens and the button's label (CP932, as the script gives them).
struct SiteLink {
  std::string address;
  std::string label;

  // The script's site; when it gives neither an address nor a label, fallback.
  static SiteLink fromScript(std::string_view address, std::string_view label,
                             const SiteLink& fallback);

  // The label, else "GO -> " + the address, else the "no site" text.
  FCString buttonLabel() const;
  // Only an http or https address can be opened.
  bool enabled() const;
  // The question asked before the address is opened.
  FCString questionTitle() const;
  FCString questionText() const;
};

// "patchFiles ver. " + a + "." + b + c + "  rev. " + d for the file version text "a,b,c,d"
// (blanks around the numbers are dropped; missing numbers are left empty).
FCString versionLine(std::string_view fileVersion);

}  // namespace patchfiles
