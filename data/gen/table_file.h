#pragma once
// The frame the build-time table generators share: their "INPUT OUTPUT NAMESPACE" arguments,
// the table's data lines (blank lines and "#" comments passed over, a "\r" line end dropped),
// complaints as "INPUT:line: why", and the generated header written whole.

#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace gen {

struct TableArguments {
  const char* input = nullptr;
  const char* output = nullptr;
  const char* nameSpace = nullptr;
};

// Takes the arguments of tool; false, after the usage on standard error, when they do not fit.
inline bool readArguments(int argc, char** argv, const char* tool, TableArguments& out) {
  if (argc != 4) {
    std::cerr << "usage: " << tool << " INPUT OUTPUT NAMESPACE\n";
    return false;
  }
  out = TableArguments{argv[1], argv[2], argv[3]};
  return true;
}

// Prints a complaint about line (0: the table as a whole) of input; always false.
inline bool complain(const char* input, int line, const std::string& why) {
  std::cerr << input << ":" << line << ": " << why << "\n";
  return false;
}

// What a row reader says of one data line: empty when the line was taken, else the complaint.
using RowReader = std::function<std::string(const std::string& line)>;

// Reads every data line of input through readRow; false after the first complaint, or when the
// file cannot be read.
inline bool readTable(const char* input, const RowReader& readRow) {
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << input << ": cannot read\n";
    return false;
  }
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string why = readRow(line);
    if (!why.empty()) return complain(input, lineNo, why);
  }
  return true;
}

// Writes the generated header; false when it cannot be written.
inline bool writeHeader(const char* output, const std::string& text) {
  std::ofstream out(output, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace gen
