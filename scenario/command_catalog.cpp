/*
 * Answers each per-code question from the row of command_table::kRows indexed by the code, giving
 * nothing, -1 or false for codes outside 0-266; codeOf alone goes the other way, through a map
 * from name to code.
 */
#include "scenario/command_catalog.h"

#include <unordered_map>

#include "command_table.h"

namespace yumetsu {

// Rows and kCount must agree, or indexing by a valid code could run past the table's end.
static_assert(command_table::kRowCount == CommandCatalog::kCount,
              "data/commands.tsv must hold exactly the 267 commands");

namespace {

const command_table::Row* row(int code) {
  return CommandCatalog::isValid(code) ? &command_table::kRows[code] : nullptr;
}

}  // namespace

std::optional<std::string_view> CommandCatalog::nameOf(int code) {
  if (const auto* r = row(code)) return r->name;
  return std::nullopt;
}

int CommandCatalog::codeOf(std::string_view name) {
  // Built once: reading a project looks up a million names.
  static const std::unordered_map<std::string_view, int> codes = [] {
    std::unordered_map<std::string_view, int> byName;
    // emplace keeps the first code when two rows share a name.
    for (int code = 0; code < kCount; ++code) byName.emplace(command_table::kRows[code].name, code);
    return byName;
  }();
  const auto it = codes.find(name);
  return it == codes.end() ? -1 : it->second;
}

std::optional<std::string_view> CommandCatalog::labelOf(int code) {
  if (const auto* r = row(code)) return r->label;
  return std::nullopt;
}

int CommandCatalog::bandOf(int code) {
  const auto* r = row(code);
  return r ? r->band : -1;
}

std::optional<CommandColours> CommandCatalog::coloursOf(int code) {
  if (const auto* r = row(code)) return CommandColours{r->textColour, r->background};
  return std::nullopt;
}

std::optional<std::string_view> CommandCatalog::descriptionOf(int code) {
  if (const auto* r = row(code)) return r->description;
  return std::nullopt;
}

std::optional<uint32_t> CommandCatalog::attributeOf(int code) {
  if (const auto* r = row(code)) return r->attribute;
  return std::nullopt;
}

int CommandCatalog::familyOf(int code) {
  const auto* r = row(code);
  return r ? r->family : -1;
}

bool CommandCatalog::isInFamily(int code, int family) {
  if (!isValid(code)) return false;
  // A listed pseudo member matches its pseudo family even though familyOf gives another
  // representative; otherwise the family alone decides.
  for (const auto& m : command_table::kPseudoMembers)
    if (m.family == family && m.code == code) return true;
  return familyOf(code) == family;
}

}  // namespace yumetsu
