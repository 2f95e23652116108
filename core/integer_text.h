#pragma once
// The framework's one rule for reading an integer from text, shared by FCString and every
// reader of settings and record lines.
//
//   "0x" + hex digit  -> hexadecimal digits (text longer than two bytes)
//   "0b" + 0 or 1     -> binary digits
//   otherwise         -> decimal: leading blanks, an optional sign, digits up to the first
//                        other byte; no digits give 0 ("0x" alone reads as decimal 0)
//
// The prefixes are lower case and must open the text. The digits are read in 64 bits,
// wrapping modulo 2^64; the result is the value's low 32 bits, so "0xFFFFFFFF",
// "4294967295" and "-1" all give -1, and "4294967296" gives 0.

#include <cstdint>
#include <string_view>

namespace yumetsu {

// The value of text under the rule above, as a signed 32-bit integer.
int32_t readInteger32(std::string_view text);
// The same bits as readInteger32, as an unsigned 32-bit integer.
uint32_t readUnsigned32(std::string_view text);

}  // namespace yumetsu
