/*
 * Folds case with a linear scan of a small table of upper-case ranges, each moved to lower case by
 * a fixed offset. equalIgnoringCase first decodes both names to code points, so their lengths are
 * compared in code points, then folds and compares each pair.
 */
#include "core/case_fold.h"

namespace yumetsu {

namespace {

// Upper-case ranges and the distance to their lower-case letters.
struct FoldRange {
  char32_t first, last;
  // Added to an upper-case code point to reach its lower-case one: U'A' + 0x20 is U'a'.
  char32_t delta;
};

// Ranges are tried in order and the first match wins. A code point outside all of them is returned
// unchanged.
constexpr FoldRange kFoldTable[] = {
    {U'A', U'Z', 0x20},      // ASCII
    {0xFF21, 0xFF3A, 0x20},  // full-width Ａ-Ｚ
    {0x0391, 0x03A1, 0x20},  // Greek Α-Ρ
    {0x03A3, 0x03A9, 0x20},  // Greek Σ-Ω
    {0x0410, 0x042F, 0x20},  // Cyrillic А-Я
    {0x0401, 0x0401, 0x50},  // Cyrillic Ё
    {0x2160, 0x216F, 0x10},  // Roman numerals Ⅰ-Ⅿ
};

}  // namespace

char32_t foldCase(char32_t c) {
  for (const FoldRange& r : kFoldTable)
    if (c >= r.first && c <= r.last) return c + r.delta;
  return c;
}

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the count of continuation bytes. The value 4 marks a byte that cannot
    // start a sequence: a continuation byte, or 0xF8 and up.
    size_t extra = b < 0x80             ? 0
                   : (b & 0xE0) == 0xC0 ? 1
                   : (b & 0xF0) == 0xE0 ? 2
                   : (b & 0xF8) == 0xF0 ? 3
                                        : 4;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence that would run past the end is invalid: a lead byte 0xE3 two bytes before the end
    // gives i + 2 == size, so it becomes 0xDCE3 on its own.
    bool valid = extra < 4 && i + extra < utf8.size();
    for (size_t k = 1; valid && k <= extra; ++k) {
      unsigned char t = static_cast<unsigned char>(utf8[i + k]);
      if ((t & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (t & 0x3F);
    }
    if (!valid) {
      out.push_back(0xDC00 + b);
      // Only the bad lead byte is used up, so the bytes after it are examined again as fresh
      // starts.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

bool equalIgnoringCase(std::string_view utf8a, std::string_view utf8b) {
  std::u32string a = decodeUtf8(utf8a), b = decodeUtf8(utf8b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

}  // namespace yumetsu
