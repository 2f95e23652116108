// Build-time tool: turns the UTF-8 message table into a C++ header of CP932 byte arrays.
//
//   embed_messages INPUT OUTPUT NAMESPACE
//
// Each line of INPUT is "group<TAB>number<TAB>text"; blank lines and lines starting with "#"
// are passed over. Groups and the numbers inside each group must run from 0 without gaps, in
// order. In the text "\n" is a line break and "\\" a backslash. A character CP932 cannot
// hold, a bad escape or a malformed line fails the build.

#include <sstream>
#include <string>
#include <vector>

#include "cp932_text.h"
#include "table_file.h"

int main(int argc, char** argv) {
  gen::TableArguments args;
  if (!gen::readArguments(argc, argv, "embed_messages", args)) return 2;
  // groups[g] holds the CP932 texts of group g and their UTF-8 source for the comments.
  std::vector<std::vector<std::pair<std::string, std::string>>> groups;
  const bool read = gen::readTable(args.input, [&](const std::string& line) -> std::string {
    std::vector<std::string> f = gen::splitTabs(line);
    long long group = 0, number = 0;
    if (f.size() != 3 || !gen::parseNumber(f[0], group) || !gen::parseNumber(f[1], number))
      return "expected group<TAB>number<TAB>text";
    if (group == static_cast<long long>(groups.size())) groups.emplace_back();
    if (group != static_cast<long long>(groups.size()) - 1)
      return "groups must follow each other from 0";
    if (number != static_cast<long long>(groups.back().size()))
      return "expected number " + std::to_string(groups.back().size());
    std::string text, cp932;
    if (!gen::unescapeStrict(f[2], text)) return "unknown escape (only \\n and \\\\)";
    if (!gen::toCp932(text, cp932)) return "text cannot be written in CP932";
    groups.back().emplace_back(cp932, f[2]);
    return {};
  });
  if (!read) return 1;
  if (groups.empty()) return gen::complain(args.input, 0, "no messages"), 1;

  std::ostringstream h;
  h << "#pragma once\n// Generated from " << args.input << "; do not edit.\n\nnamespace "
    << args.nameSpace << " {\n\n";
  for (size_t g = 0; g < groups.size(); ++g) {
    h << "inline constexpr const char* kGroup" << g << "[] = {\n";
    for (size_t n = 0; n < groups[g].size(); ++n)
      // The source text in quotes, so that a final backslash can never splice the next line.
      h << "    // " << g << "-" << n << ": \"" << groups[g][n].second << "\"\n    "
        << gen::cLiteral(groups[g][n].first) << ",\n";
    h << "};\n\n";
  }
  h << "inline constexpr int kGroupCount = " << groups.size() << ";\n";
  h << "inline constexpr int kGroupSizes[] = {";
  for (size_t g = 0; g < groups.size(); ++g) h << (g ? ", " : "") << groups[g].size();
  h << "};\ninline constexpr const char* const* kGroups[] = {";
  for (size_t g = 0; g < groups.size(); ++g) h << (g ? ", " : "") << "kGroup" << g;
  h << "};\n\n}  // namespace " << args.nameSpace << "\n";
  return gen::writeHeader(args.output, h.str()) ? 0 : 1;
}
