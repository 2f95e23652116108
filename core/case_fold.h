#pragma once
// Case-insensitive comparison of file names as Windows makes it, for the letters CP932 can
// hold: ASCII, full-width Latin, Greek, Cyrillic and the Roman numerals. Names are UTF-8.

#include <string>
#include <string_view>

namespace yumetsu {

// The lower-case form of c when c is an upper-case letter of the table; c otherwise.
char32_t foldCase(char32_t c);

// The code points of valid UTF-8 text; a malformed byte becomes a code point of its own
// (0xDC00 + byte), so malformed names still compare byte for byte.
std::u32string decodeUtf8(std::string_view utf8);

// True when both names are equal after folding case.
bool equalIgnoringCase(std::string_view utf8a, std::string_view utf8b);

}  // namespace yumetsu
