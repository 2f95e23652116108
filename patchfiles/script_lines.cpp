/*
 * Splits the script's raw bytes into lines, trimming leading blanks and leaving out blank and
 * comment lines.
 */
#include "patchfiles/script_lines.h"

namespace patchfiles {

std::vector<std::string> scriptLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    // After the last line, pos can pass the end by one, which ends the loop.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t start = line.find_first_not_of(" \t");
    // A line of only spaces and tabs is left out like an empty one; trailing blanks are kept.
    if (start == std::string_view::npos) continue;
    line.remove_prefix(start);
    if (line.front() == ';') continue;
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace patchfiles
