/*
 * Splits definition text into numbered lines, and lines into fields. Both return string_views into
 * the caller's text, so that text must outlive them.
 */
#include "registry/definition_lines.h"

#include "registry_texts.h"

namespace yumetsu {

namespace {

constexpr std::string_view kFullWidthSpace = registry_texts::kFullWidthSpace;

// Loops until neither kind of blank is at the front, so a mixed run such as tab, full-width space,
// space is removed whole.
std::string_view trimLeadingBlanks(std::string_view line, LeadingBlanks blanks) {
  for (;;) {
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      line.remove_prefix(1);
    } else if (blanks == LeadingBlanks::WithFullWidth && line.starts_with(kFullWidthSpace)) {
      line.remove_prefix(kFullWidthSpace.size());
    } else {
      return line;
    }
  }
}

}  // namespace

std::vector<DefinitionLine> definitionLines(std::string_view text, LeadingBlanks blanks,
                                            bool comments) {
  std::vector<DefinitionLine> lines;
  int number = 1;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trimLeadingBlanks(text.substr(pos, end - pos), blanks);
    if (!line.empty() && !(comments && line.front() == ';')) lines.push_back({line, number});
    if (end >= text.size()) break;
    // CR LF is one line end; a lone CR or LF is one too.
    pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    ++number;
  }
  return lines;
}

std::vector<std::string_view> splitFields(std::string_view line, char delimiter, size_t count,
                                          SplitRule rule, bool lastTakesRest) {
  std::vector<std::string_view> fields;
  if (count == 0) return fields;
  const bool loose = rule == SplitRule::Loose;
  size_t pos = 0;
  auto skipRun = [&] {
    while (loose && pos < line.size() && line[pos] == delimiter) ++pos;
  };
  // In Loose mode the leading delimiters are skipped and a run counts once: ",,a,,b" split at ","
  // with count 2 gives "a" and "b".
  skipRun();
  while (fields.size() < count) {
    // Loose stops at the end of the line, so a trailing delimiter gives no empty field. In Strict
    // mode "a," gives "a" and an empty field.
    if (loose && pos >= line.size()) break;
    // With count 2, "k\tv\tw" split at tab gives "k" and "v\tw".
    if (lastTakesRest && fields.size() + 1 == count) {
      fields.push_back(line.substr(pos));
      break;
    }
    const size_t end = line.find(delimiter, pos);
    if (end == std::string_view::npos) {
      fields.push_back(line.substr(pos));
      break;
    }
    fields.push_back(line.substr(pos, end - pos));
    pos = end + 1;
    skipRun();
  }
  return fields;
}

}  // namespace yumetsu
