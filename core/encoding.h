#pragma once
// The one converter between CP932 (the system's stored text) and UTF-8 (the platform's text:
// file names, widgets, command lines, terminal output). Built on glibc iconv "CP932" with one
// converter object per thread and direction. A byte sequence the other side cannot hold is
// reported with its offset; nothing is replaced or dropped silently.

#include <cstddef>
#include <string>
#include <string_view>

namespace yumetsu {

// The result of one conversion.
struct TextConversion {
  std::string text;  // the converted bytes; empty when the conversion failed
  bool ok = false;
  size_t errorOffset = 0;  // when !ok: offset in the input of the first byte not converted

  explicit operator bool() const { return ok; }
};

// CP932 bytes → UTF-8. Fails on bytes that are not CP932 (a lone lead byte, an unassigned
// code) with the offset of the offending character.
TextConversion cp932ToUtf8(std::string_view cp932);

// UTF-8 → CP932. Fails on malformed UTF-8 or a character CP932 cannot hold.
TextConversion utf8ToCp932(std::string_view utf8);

}  // namespace yumetsu
