#include "core/integer_text.h"

namespace yumetsu {

namespace {

// The value of a digit in radix, or -1 when c is not such a digit.
int digitValue(char c, int radix) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < radix ? value : -1;
}

// Accumulates the digits from the start of text, modulo 2^64.
uint64_t readDigits(std::string_view text, int radix) {
  uint64_t value = 0;
  for (char c : text) {
    int digit = digitValue(c, radix);
    if (digit < 0) break;
    value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
  }
  return value;
}

// Accumulates the decimal digits from the start of text, modulo 2^64. (Record lines and
// scenario records hold millions of decimal fields: one comparison a digit.)
uint64_t readDecimalDigits(std::string_view text) {
  uint64_t value = 0;
  for (char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  return value;
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

uint64_t readInteger64(std::string_view text) {
  if (text.size() > 2 && text[0] == '0') {
    if (text[1] == 'x' && digitValue(text[2], 16) >= 0) return readDigits(text.substr(2), 16);
    if (text[1] == 'b' && digitValue(text[2], 2) >= 0) return readDigits(text.substr(2), 2);
  }
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t value = readDecimalDigits(text.substr(i));
  return negative ? 0 - value : value;
}

}  // namespace

int32_t readInteger32(std::string_view text) {
  return static_cast<int32_t>(static_cast<uint32_t>(readInteger64(text)));
}

uint32_t readUnsigned32(std::string_view text) {
  return static_cast<uint32_t>(readInteger64(text));
}

}  // namespace yumetsu
