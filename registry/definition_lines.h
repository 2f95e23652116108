#pragma once
// The line and field rules shared by the definition files of "project\settings\": the whole
// text is taken line by line (CR, LF or CR LF end a line; empty lines are passed over), leading
// blanks are removed, comment lines (";" first) are skipped where the file has them, and a
// line is cut into fields at a one-byte delimiter.
//
// The delimiters used (tab, "," and ".") are below 0x40, so they are never the trail byte of a
// double-byte character and a byte search finds only real delimiters.

#include <cstddef>
#include <string_view>
#include <vector>

namespace yumetsu {

// Which blanks are removed from the start of each line.
enum class LeadingBlanks {
  HalfWidth,      // spaces and tabs
  WithFullWidth,  // spaces, tabs and the full-width space
};

struct DefinitionLine {
  std::string_view text;  // without its line end and its leading blanks; never empty
  int number = 0;         // 1-based line number in the file, for reports
};

// The non-empty lines of text after removing the leading blanks; comment lines are left out
// when comments is set.
std::vector<DefinitionLine> definitionLines(std::string_view text, LeadingBlanks blanks,
                                            bool comments);

// How a run of delimiters is read.
enum class SplitRule {
  Strict,  // every delimiter ends a field: two in a row give an empty field
  Loose,   // leading delimiters are skipped and a run of them counts as one
};

// At most count fields of line. With lastTakesRest the last field is everything after the
// delimiter (run, for Loose) before it, delimiters included; otherwise it ends at the next
// delimiter like the others. Fewer fields come back when the line has fewer.
std::vector<std::string_view> splitFields(std::string_view line, char delimiter, size_t count,
                                          SplitRule rule, bool lastTakesRest);

}  // namespace yumetsu
