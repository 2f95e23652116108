/*
 * Walks CP932 text one character at a time, so that a trail byte equal to "\" or "/" is never
 * taken for a separator. Each query is built on forEachCharacter.
 */
#include "core/stored_path.h"

#include "core/fc_string.h"

namespace yumetsu {

namespace {

// Calls visit(offset, length) for every character of text, double-byte characters as one.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  size_t i = 0;
  while (i < text.size()) {
    // A lead byte in the last position has no trail, so it counts as a one-byte character;
    // endsInsideDoubleByte relies on this.
    size_t length =
        isCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    visit(i, length);
    i += length;
  }
}

}  // namespace

size_t lastStoredSeparator(std::string_view path) {
  size_t last = std::string_view::npos;
  forEachCharacter(path, [&](size_t at, size_t length) {
    // Only one-byte characters can be separators, so the last one wins: "a\b\" gives 3.
    if (length == 1 && isStoredSeparator(path[at])) last = at;
  });
  return last;
}

bool endsWithStoredSeparator(std::string_view path) {
  return !path.empty() && lastStoredSeparator(path) == path.size() - 1;
}

bool isRootedStoredPath(std::string_view path) {
  return !path.empty() && isStoredSeparator(path[0]);
}

bool hasDriveLetter(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  char c = path[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::vector<std::string_view> storedPathComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  forEachCharacter(path, [&](size_t at, size_t length) {
    if (length == 1 && isStoredSeparator(path[at])) {
      // Separators next to each other give no empty part: "\a\\b" gives "a" and "b".
      if (at > start) parts.push_back(path.substr(start, at - start));
      start = at + 1;
    }
  });
  if (start < path.size()) parts.push_back(path.substr(start));
  return parts;
}

bool endsInsideDoubleByte(std::string_view text) {
  bool inside = false;
  forEachCharacter(text, [&](size_t at, size_t length) {
    // Each character overwrites the flag, so it ends true only when the final character is a lone
    // lead byte.
    inside = length == 1 && isCp932LeadByte(static_cast<unsigned char>(text[at]));
  });
  return inside;
}

}  // namespace yumetsu
