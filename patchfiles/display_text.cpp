/*
 * Converts CP932 text to UTF-8 for display and escapes each byte that does not convert.
 */
#include "patchfiles/display_text.h"

#include <cstdio>

#include "core/encoding.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {

std::string utf8ForDisplay(std::string_view cp932) {
  std::string shown;
  while (!cp932.empty()) {
    TextConversion utf8 = cp932ToUtf8(cp932);
    if (utf8) return shown + utf8.text;
    // The part before the offending byte converts on its own.
    shown += cp932ToUtf8(cp932.substr(0, utf8.errorOffset)).text;
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X",
                  static_cast<unsigned char>(cp932[utf8.errorOffset]));
    shown += escaped;
    cp932.remove_prefix(utf8.errorOffset + 1);
  }
  return shown;
}

}  // namespace patchfiles
