/*
 * Copies text byte by byte, replacing each "%n" that has a value with its decimal number.
 */
#include "scenario/numbered_text.h"

#include <string>

namespace yumetsu {

FCString numberedText(const char* text, std::initializer_list<int64_t> values) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    // A byte below '1' wraps to a huge index, so one comparison rejects it; "%2" with {7, 9} gives
    // "9".
    const unsigned index = static_cast<unsigned char>(p[1]) - '1';
    if (*p == '%' && index < values.size()) {
      out += std::to_string(values.begin()[index]);
      ++p;
    } else {
      out += *p;
    }
  }
  return FCString(std::string_view(out));
}

}  // namespace yumetsu
