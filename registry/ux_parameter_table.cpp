/*
 * Holds the descriptions of the 32 parameters in an optional array, so "never read or set" differs
 * from "all descriptions empty". setDescription needs a path, but readText does not. load resets
 * the table before reading, and a missing file leaves it absent. text and save always emit all 32
 * indexes once the table is present.
 */
#include "registry/ux_parameter_table.h"

#include "core/integer_text.h"
#include "registry/definition_file.h"
#include "registry/definition_lines.h"

namespace yumetsu {

void UxParameterTable::clear() {
  descriptions_.reset();
  path_.clear();
}

std::optional<FCString> UxParameterTable::description(int index) const {
  if (!descriptions_ || index < 0 || index >= kCount) return std::nullopt;
  return (*descriptions_)[static_cast<size_t>(index)];
}

void UxParameterTable::setDescription(int index, const FCString& text) {
  if (index < 0 || index >= kCount || path_.empty()) return;
  if (!descriptions_) descriptions_.emplace();
  (*descriptions_)[static_cast<size_t>(index)] = text;
}

// Earlier values are not cleared here, so indexes missing from the text keep what they held; load
// resets first.
void UxParameterTable::readText(std::string_view text) {
  if (!descriptions_) descriptions_.emplace();
  for (const DefinitionLine& line : definitionLines(text, LeadingBlanks::HalfWidth, false)) {
    const auto fields = splitFields(line.text, '\t', 2, SplitRule::Strict, true);
    const int32_t index = readInteger32(fields[0]);
    if (index < 0 || index >= kCount) continue;
    (*descriptions_)[static_cast<size_t>(index)] =
        FCString(fields.size() > 1 ? fields[1] : std::string_view());
  }
}

FCString UxParameterTable::text() const {
  FCString out;
  if (!descriptions_) return out;
  // Indexes never given a description are written with an empty one, so a read of a sparse file
  // writes back 32 lines.
  for (int index = 0; index < kCount; ++index)
    out.appendNumber(index)
        .append('\t')
        .append((*descriptions_)[static_cast<size_t>(index)])
        .append('\n');
  return out;
}

// Reset happens even if the file is missing, so a failed load leaves the table absent rather than
// holding the previous project's values.
void UxParameterTable::load(const FCString& path) {
  descriptions_.reset();
  path_ = path;
  if (std::optional<std::string> bytes = readDefinitionFile(path)) readText(*bytes);
}

void UxParameterTable::save() const {
  if (!path_.empty() && descriptions_) writeDefinitionFile(path_, text());
}

}  // namespace yumetsu
