/*
 * Converts texts between the terminal's UTF-8 and the system's CP932. displayUtf8 escapes each
 * byte that will not convert, and argumentText gives nothing when CP932 cannot hold the argument.
 */
#include "apps/yumetsu-cli/cli_text.h"

#include <cstdio>

#include "core/encoding.h"

namespace yumetsu {

std::string displayUtf8(std::string_view cp932) {
  std::string out;
  while (!cp932.empty()) {
    // Each pass converts the good prefix, escapes the byte at errorOffset and resumes after it.
    // For a fault at offset 2 of four bytes, bytes 0 and 1 convert, byte 2 becomes \xHH, and byte
    // 3 is tried next.
    const TextConversion whole = cp932ToUtf8(cp932);
    if (whole) {
      out += whole.text;
      break;
    }
    out += cp932ToUtf8(cp932.substr(0, whole.errorOffset)).text;
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X",
                  static_cast<unsigned char>(cp932[whole.errorOffset]));
    out += escaped;
    cp932.remove_prefix(whole.errorOffset + 1);
  }
  return out;
}

std::optional<FCString> argumentText(std::string_view utf8) {
  const TextConversion converted = utf8ToCp932(utf8);
  if (!converted) return std::nullopt;
  return FCString(std::string_view(converted.text));
}

}  // namespace yumetsu
