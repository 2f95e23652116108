/*
 * Byte-string searches that use forEachCp932Char to step through CP932 text a whole character at a
 * time.
 */
#include "registry/cp932_search.h"

#include "core/cp932_walk.h"

namespace yumetsu {

size_t findCp932(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size()) return std::string_view::npos;
  // The callback stops the walk at the first boundary where needle matches. A match cut short by
  // the end of the text compares unequal.
  const size_t found = forEachCp932Char(
      text, [&](uint16_t, size_t offset) { return text.substr(offset, needle.size()) != needle; },
      from);
  return found < text.size() ? found : std::string_view::npos;
}

size_t cp932CharCount(std::string_view text) {
  size_t count = 0;
  forEachCp932Char(text, [&](uint16_t, size_t) {
    ++count;
    return true;
  });
  return count;
}

}  // namespace yumetsu
