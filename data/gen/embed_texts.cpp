// Build-time tool: turns a UTF-8 table of named texts into a C++ header of CP932 byte arrays.
//
//   embed_texts INPUT OUTPUT NAMESPACE
//
// Each line of INPUT is "name<TAB>text"; blank lines and lines starting with "#" are passed
// over. In the text, "\n" stands for a line break, "\t" for a tab and "\\" for a backslash.
// A character CP932 cannot hold, a malformed line or a repeated name fails the build.

#include <set>
#include <sstream>
#include <string>

#include "cp932_text.h"
#include "table_file.h"

namespace {

using gen::cLiteral;
using gen::toCp932;

std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  gen::TableArguments args;
  if (!gen::readArguments(argc, argv, "embed_texts", args)) return 2;
  std::ostringstream header;
  header << "#pragma once\n// Generated from " << args.input << "; do not edit.\n\nnamespace "
         << args.nameSpace << " {\n";
  std::set<std::string> names;
  const bool read = gen::readTable(args.input, [&](const std::string& line) -> std::string {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) return "expected name<TAB>text";
    const std::string name = line.substr(0, tab);
    if (!names.insert(name).second) return "repeated name " + name;
    std::string cp932;
    if (!toCp932(unescape(line.substr(tab + 1)), cp932)) return "text cannot be written in CP932";
    header << "// " << line.substr(tab + 1) << "\ninline constexpr char " << name
           << "[] = " << cLiteral(cp932) << ";\n";
    return {};
  });
  if (!read) return 1;
  header << "}  // namespace " << args.nameSpace << "\n";
  return gen::writeHeader(args.output, header.str()) ? 0 : 1;
}
