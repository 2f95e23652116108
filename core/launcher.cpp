#include "core/launcher.h"

namespace yumetsu {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    // Only text is lowered, so prefix must already be lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  if (!startsWithIgnoringCase(address, "http://") && !startsWithIgnoringCase(address, "https://"))
    return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace yumetsu
