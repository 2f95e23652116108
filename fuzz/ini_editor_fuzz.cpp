// Feeds arbitrary bytes to the runtime configuration's INI editor: the untouched text comes
// back byte for byte, and a key it accepted reads back with the value given (blanks trimmed).
// The first bytes choose the section, key and value; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/ini_editor.h"

using namespace yumetsu;

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // "section\0key\0value\0" then the file.
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const size_t end = input.find('\0');
    if (end == std::string_view::npos) return 0;
    part = input.substr(0, end);
    input.remove_prefix(end + 1);
  }
  IniEditor editor(input);
  if (editor.text() != input) std::abort();
  if (editor.set(parts[0], parts[1], parts[2])) {
    if (editor.value(parts[0], parts[1]) != std::string(trimmed(parts[2]))) std::abort();
    const std::string written = editor.text();
    if (IniEditor(written).text() != written) std::abort();
    editor.remove(parts[0], parts[1]);
    if (editor.value(parts[0], parts[1])) std::abort();
  }
  return 0;
}
