// Build-time tool: turns a UTF-8 table of named texts into a C++ header of CP932 byte arrays.
//
//   embed_texts INPUT OUTPUT NAMESPACE
//
// Each line of INPUT is "name<TAB>text"; blank lines and lines starting with "#" are passed
// over. In the text, "\n" stands for a line break, "\t" for a tab and "\\" for a backslash.
// A character CP932 cannot hold, a malformed line or a repeated name fails the build.

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "cp932_text.h"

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
  if (argc != 4) {
    std::cerr << "usage: embed_texts INPUT OUTPUT NAMESPACE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  std::ostringstream header;
  header << "#pragma once\n// Generated from " << argv[1] << "; do not edit.\n\nnamespace "
         << argv[3] << " {\n";
  std::set<std::string> names;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) {
      std::cerr << argv[1] << ":" << lineNo << ": expected name<TAB>text\n";
      return 1;
    }
    std::string name = line.substr(0, tab);
    if (!names.insert(name).second) {
      std::cerr << argv[1] << ":" << lineNo << ": repeated name " << name << "\n";
      return 1;
    }
    std::string cp932;
    if (!toCp932(unescape(line.substr(tab + 1)), cp932)) {
      std::cerr << argv[1] << ":" << lineNo << ": text cannot be written in CP932\n";
      return 1;
    }
    header << "// " << line.substr(tab + 1) << "\ninline constexpr char " << name << "[] = "
           << cLiteral(cp932) << ";\n";
  }
  header << "}  // namespace " << argv[3] << "\n";
  std::ofstream out(argv[2], std::ios::binary);
  out << header.str();
  return out ? 0 : 1;
}
