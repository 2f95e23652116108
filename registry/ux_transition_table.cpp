/*
 * Holds one map from id to description, filled from two files where mask lines override transition
 * lines, and written back as a single file to path_ only. load reads both files, counting a
 * missing one as empty text, and readText then replaces the whole map.
 */
#include "registry/ux_transition_table.h"

#include "core/integer_text.h"
#include "registry/definition_file.h"
#include "registry/definition_lines.h"

namespace yumetsu {

void UxTransitionTable::clear() {
  entries_.clear();
  path_.clear();
}

std::optional<FCString> UxTransitionTable::description(uint32_t id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void UxTransitionTable::set(uint32_t id, const FCString& text) { entries_[id] = text; }

uint32_t UxTransitionTable::firstFreeId() const {
  uint32_t point = kFirstMaskId;
  while (entries_.count(point) != 0) point += kMaskIdStep;
  if (point == kFirstMaskId) return point;
  uint32_t id = point - kMaskIdStep + 1;
  while (entries_.count(id) != 0) ++id;
  return id;
}

UxTransitionTable::ComboItems UxTransitionTable::comboItems(
    std::optional<uint32_t> selectedId) const {
  ComboItems combo;
  for (const auto& [id, text] : entries_) {
    // Taken before the push, so selected is exactly the index the item gets.
    if (selectedId && *selectedId == id) combo.selected = combo.items.size();
    FCString item;
    item.appendUnsigned(id).append('.').append(text);
    combo.items.push_back(item);
  }
  return combo;
}

std::map<uint32_t, FCString> UxTransitionTable::readLines(std::string_view text) {
  std::map<uint32_t, FCString> lines;
  for (const DefinitionLine& line : definitionLines(text, LeadingBlanks::HalfWidth, true)) {
    // emplace keeps the first line of an id within one file.
    const auto fields = splitFields(line.text, '\t', 2, SplitRule::Loose, false);
    lines.emplace(readUnsigned32(fields[0]),
                  FCString(fields.size() > 1 ? fields[1] : std::string_view()));
  }
  return lines;
}

void UxTransitionTable::readText(std::string_view transitions, std::string_view masks) {
  // Assignment discards the earlier table; mask lines then overwrite with operator[].
  entries_ = readLines(transitions);
  for (auto& [id, text] : readLines(masks)) entries_[id] = std::move(text);
}

FCString UxTransitionTable::text() const {
  FCString out;
  for (const auto& [id, text] : entries_)
    out.appendUnsigned(id).append('\t').append(text).append('\n');
  return out;
}

void UxTransitionTable::load(const FCString& path, const FCString& maskPath) {
  entries_.clear();
  path_ = path;
  const std::optional<std::string> transitions = readDefinitionFile(path);
  const std::optional<std::string> masks = readDefinitionFile(maskPath);
  // value_or gives empty text for a missing file, so masks are still read when the transition file
  // is absent.
  readText(transitions.value_or(std::string()), masks.value_or(std::string()));
}

void UxTransitionTable::save() const {
  // entries_ holds the merged table, so mask entries are written into path_ as well.
  if (!path_.empty()) writeDefinitionFile(path_, text());
}

}  // namespace yumetsu
