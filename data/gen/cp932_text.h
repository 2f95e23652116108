#pragma once
// Helpers shared by the build-time table generators: UTF-8 → CP932 conversion, the escapes of
// the UTF-8 tables under data/, C literals of raw bytes and tab-separated fields.

#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

namespace gen {

// Converts UTF-8 to CP932; false when a character has no CP932 form or the input is not UTF-8.
inline bool toCp932(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* o = out.data();
  size_t outLeft = out.size();
  size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return false;
  out.resize(out.size() - outLeft);
  return true;
}

// Strict unescape: "\n" is a line break and "\\" a backslash; any other backslash is an error
// (so a mistyped escape fails the build instead of losing a character).
inline bool unescapeStrict(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (i + 1 >= s.size()) return false;
    char c = s[++i];
    if (c == 'n')
      out += '\n';
    else if (c == '\\')
      out += '\\';
    else
      return false;
  }
  return true;
}

// A C string literal holding exactly these bytes (every byte as a two-digit hex escape).
inline std::string cLiteral(const std::string& bytes) {
  std::string out = "\"";
  char buf[8];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    out += buf;
  }
  return out + "\"";
}

// The fields of a tab-separated line, empty fields kept.
inline std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Parses a whole decimal or "0x" hexadecimal number (optional minus sign); false otherwise.
inline bool parseNumber(const std::string& text, long long& value) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    value = hex ? std::stoll(text.substr(2), &used, 16) : std::stoll(text, &used, 10);
    if (hex) used += 2;
  } catch (...) {
    return false;
  }
  return used == text.size();
}

}  // namespace gen
