#pragma once
// Searching CP932 text character by character, so that a one-byte character such as "@" or
// "\" is never found in the trail byte of a double-byte character ("　" is 0x81 0x40).

#include <cstddef>
#include <string_view>

namespace yumetsu {

// Offset of the first occurrence of needle that starts on a character boundary at or after
// from (a boundary), or npos.
size_t findCp932(std::string_view text, std::string_view needle, size_t from = 0);

// Number of characters, a double-byte character counting once.
size_t cp932CharCount(std::string_view text);

}  // namespace yumetsu
