/*
 * Fills the numbered places in message text, and formats numbers to use as their values.
 */
#include "registry/placeholder_text.h"

namespace yumetsu {

FCString fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "%%1" with value x gives "%x", and "%2" with only one value stays as it is.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(text[i + 1] - '1');
      if (index < values.size()) {
        out += *(values.begin() + index);
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return FCString(std::string_view(out));
}

std::string decimal(int64_t value) { return std::to_string(value); }

}  // namespace yumetsu
