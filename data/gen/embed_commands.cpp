// Build-time tool: turns the UTF-8 command catalog table into a C++ header of rows whose
// texts are CP932 byte arrays.
//
//   embed_commands INPUT OUTPUT NAMESPACE
//
// Each line of INPUT is "code name band attribute text_colour background family also_in label
// description", tab-separated; blank lines and lines starting with "#" are passed over. Codes
// run from 0 without gaps; names are unique ASCII; a family names a row that is its own
// family; also_in lists pseudo-families (numbers above the last code) separated by spaces.
// In label and description "\n" is a line break and "\\" a backslash. Anything else fails the
// build, as does a character CP932 cannot hold.

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp932_text.h"
#include "table_file.h"

namespace {

struct Row {
  std::string name;
  long long band, attribute, textColour, background, family;
  std::vector<long long> alsoIn;
  std::string label, description;              // CP932
  std::string labelSource, descriptionSource;  // UTF-8, for the comments
};

std::string hex(long long v) {
  if (v < 0) return std::to_string(v);
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llX", v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  gen::TableArguments args;
  if (!gen::readArguments(argc, argv, "embed_commands", args)) return 2;
  std::vector<Row> rows;
  std::set<std::string> names;
  const bool read = gen::readTable(args.input, [&](const std::string& line) -> std::string {
    std::vector<std::string> f = gen::splitTabs(line);
    if (f.size() != 10) return "expected 10 tab-separated fields";
    Row r;
    long long code = 0;
    if (!gen::parseNumber(f[0], code) || code != static_cast<long long>(rows.size()))
      return "expected code " + std::to_string(rows.size());
    r.name = f[1];
    if (r.name.empty() || !names.insert(r.name).second) return "empty or repeated name";
    for (unsigned char c : r.name)
      if (c <= 0x20 || c >= 0x7F || c == '`') return "name must be printable ASCII";
    if (!gen::parseNumber(f[2], r.band) || r.band < -1 || r.band > 23)
      return "band must be -1 to 23";
    if (!gen::parseNumber(f[3], r.attribute) || r.attribute < 0 || r.attribute > 0xFFFFFFFFLL)
      return "bad attribute";
    if (!gen::parseNumber(f[4], r.textColour) || r.textColour < -1 || r.textColour > 0xFFFFFF)
      return "text colour must be -1 or 0x000000 to 0xFFFFFF";
    if (!gen::parseNumber(f[5], r.background) || r.background < -1 || r.background > 0xFFFFFF)
      return "background must be -1 or 0x000000 to 0xFFFFFF";
    if (!gen::parseNumber(f[6], r.family) || r.family < 0) return "bad family";
    std::istringstream also(f[7]);
    std::string word;
    while (also >> word) {
      long long v = 0;
      if (!gen::parseNumber(word, v)) return "bad also_in";
      r.alsoIn.push_back(v);
    }
    std::string text;
    if (!gen::unescapeStrict(f[8], text) || !gen::toCp932(text, r.label))
      return "label: bad escape or not CP932";
    if (!gen::unescapeStrict(f[9], text) || !gen::toCp932(text, r.description))
      return "description: bad escape or not CP932";
    r.labelSource = f[8];
    r.descriptionSource = f[9];
    rows.push_back(r);
    return {};
  });
  if (!read) return 1;
  if (rows.empty()) return gen::complain(args.input, 0, "no rows"), 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    long long fam = rows[i].family;
    if (fam >= static_cast<long long>(rows.size()) || rows[fam].family != fam)
      return gen::complain(args.input, 0, rows[i].name + ": family is not a representative row"), 1;
    for (long long p : rows[i].alsoIn)
      if (p < static_cast<long long>(rows.size()))
        return gen::complain(args.input, 0,
                             rows[i].name + ": a pseudo-family must lie above the last code"),
               1;
  }

  std::ostringstream h;
  h << "#pragma once\n// Generated from " << args.input
    << "; do not edit.\n\n#include <cstdint>\n\n"
    << "namespace " << args.nameSpace << " {\n\n"
    << "struct Row {\n  const char* name;\n  int32_t band;\n  uint32_t attribute;\n"
    << "  int32_t textColour;\n  int32_t background;\n  int32_t family;\n  const char* label;\n"
    << "  const char* description;\n};\n\n"
    << "inline constexpr Row kRows[] = {\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    // The source texts in quotes, so that a final backslash can never splice the next line.
    h << "    // " << i << " \"" << r.labelSource << "\" \"" << r.descriptionSource << "\"\n"
      << "    {\"" << r.name << "\", " << r.band << ", " << hex(r.attribute) << ", "
      << hex(r.textColour) << ", " << hex(r.background) << ", " << r.family << ",\n     "
      << gen::cLiteral(r.label) << ",\n     " << gen::cLiteral(r.description) << "},\n";
  }
  h << "};\n\ninline constexpr int kRowCount = " << rows.size() << ";\n\n"
    << "struct PseudoMember {\n  int32_t family;\n  int32_t code;\n};\n\n"
    << "inline constexpr PseudoMember kPseudoMembers[] = {\n";
  int members = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    for (long long p : rows[i].alsoIn) {
      h << "    {" << p << ", " << i << "},\n";
      ++members;
    }
  if (members == 0) h << "    {-1, -1},\n";
  h << "};\n\n}  // namespace " << args.nameSpace << "\n";
  return gen::writeHeader(args.output, h.str()) ? 0 : 1;
}
