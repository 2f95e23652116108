#pragma once
// The syntax of stored paths: CP932 text with "\" (or "/") separators, walked character by
// character so that the trail byte of a double-byte character ("表" is 0x95 0x5C) is never
// taken for a separator.

#include <cstddef>
#include <string_view>
#include <vector>

namespace yumetsu {

// True for "\" and "/" (single-byte characters only; callers walk double-byte aware).
constexpr bool isStoredSeparator(char c) { return c == '\\' || c == '/'; }

// Offset of the last separator character, or npos.
size_t lastStoredSeparator(std::string_view path);

// True when the last character (not merely the last byte) is a separator.
[[nodiscard]] bool endsWithStoredSeparator(std::string_view path);

// True when the path starts with a separator (rooted).
[[nodiscard]] bool isRootedStoredPath(std::string_view path);

// True when the path starts with a drive letter and a colon ("C:\", "c:name").
[[nodiscard]] bool hasDriveLetter(std::string_view path);

// The non-empty components between separators, double-byte aware.
std::vector<std::string_view> storedPathComponents(std::string_view path);

// True when the text ends inside a double-byte character (a lead byte without its trail).
[[nodiscard]] bool endsInsideDoubleByte(std::string_view text);

}  // namespace yumetsu
