/*
 * Keeps the project's characters in a map keyed by id, with path_ marking whether a project is
 * loaded. registerCharacter and readText both go through enter, which applies one rule for name
 * conflicts, id ranges and capacity. They differ in the lowest id allowed: 3 for users and 0 for
 * the file. load either reads the file or falls back to the three system characters. text and save
 * write the map back as tab-separated lines in id order.
 */
#include "registry/ux_character_table.h"

#include "core/integer_text.h"
#include "registry/definition_lines.h"
#include "registry/placeholder_text.h"
#include "registry/speaker_name.h"
#include "registry_texts.h"

namespace yumetsu {

void UxCharacterTable::clear() {
  characters_.clear();
  path_.clear();
}

const UxCharacter* UxCharacterTable::findById(int32_t id) const {
  auto it = characters_.find(id);
  return it == characters_.end() ? nullptr : &it->second;
}

// A linear scan in id order. Only the argument is reduced to its true name; stored names are
// compared as they stand.
const UxCharacter* UxCharacterTable::findByName(std::string_view text) const {
  const std::string_view wanted = trueName(text).name;
  for (const auto& [id, character] : characters_)
    if (character.name.view() == wanted) return &character;
  return nullptr;
}

int32_t UxCharacterTable::idOfName(std::string_view text) const {
  const UxCharacter* found = findByName(text);
  return found ? found->id : -1;
}

bool UxCharacterTable::nameMatches(std::string_view messageName, const UxCharacter& character) {
  return trueName(messageName).name == character.name.view();
}

// Without a path there is no project, so nothing is entered.
int UxCharacterTable::registerCharacter(const UxCharacter& character) {
  if (path_.empty()) return kRegisterNoTable;
  // The table holds true names: a name given as "呼称（真の名前）" could never be found again.
  UxCharacter entered = character;
  entered.name = FCString(trueName(character.name.view()).name);
  return enter(entered, kFirstUserId);
}

// Shared by registerCharacter (lowestId 3) and readText (lowestId 0). Id -1 means "pick a free id"
// and is the only value allowed outside lowestId..252.
int UxCharacterTable::enter(const UxCharacter& character, int32_t lowestId) {
  if (character.id != -1 && (character.id < lowestId || character.id > kMaxId))
    return kRegisterIdOutOfRange;
  // A known name wins over the id. Stored ids are never -1, so id -1 with a name already in use
  // always returns kRegisterNameTaken.
  if (const UxCharacter* named = findByName(character.name.view())) {
    if (named->id != character.id) return kRegisterNameTaken;
    characters_[character.id] = character;
    return kRegisterUpdated;
  }
  // The size check alone is not enough. If 0..2 are absent, size can be under 253 while every id
  // from 3 is used, so the loop can fail and fall through to kRegisterFull.
  if (character.id == -1) {
    if (static_cast<int>(characters_.size()) >= kMaxCharacters) return kRegisterFull;
    for (int32_t id = lowestId; id <= kMaxId; ++id) {
      if (characters_.count(id) != 0) continue;
      UxCharacter added = character;
      added.id = id;
      characters_[id] = added;
      return kRegisterAdded;
    }
    return kRegisterFull;
  }
  // A registered id with a new, unused name is replaced outright, which renames it.
  if (auto it = characters_.find(character.id); it != characters_.end()) {
    it->second = character;
    return kRegisterUpdated;
  }
  if (static_cast<int>(characters_.size()) >= kMaxCharacters) return kRegisterFull;
  characters_[character.id] = character;
  return kRegisterAdded;
}

void UxCharacterTable::remove(int32_t id) { characters_.erase(id); }

// The map is ordered, so rbegin holds the largest id. When empty, the result is 2, the last system
// id.
int32_t UxCharacterTable::lastId() const {
  return characters_.empty() ? 2 : characters_.rbegin()->first;
}

// Overwrites ids 0..2 in place and leaves any other characters untouched.
void UxCharacterTable::fillDefaults() {
  const char* const names[] = {registry_texts::kReservedA, registry_texts::kDescriptionName,
                               registry_texts::kReservedB};
  for (int32_t id = 0; id < 3; ++id) {
    UxCharacter character;
    character.id = id;
    character.name = names[id];
    characters_[id] = character;
  }
}

// A later line with the same id and a new name replaces the earlier one. A later line reusing a
// name under another id is dropped and reported. Names from the file are entered as read, without
// trueName.
DefinitionIssues UxCharacterTable::readText(std::string_view text) {
  DefinitionIssues issues;
  for (const DefinitionLine& line : definitionLines(text, LeadingBlanks::WithFullWidth, true)) {
    const auto fields = splitFields(line.text, '\t', 4, SplitRule::Loose, true);
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    UxCharacter character;
    character.id = readInteger32(field(0));
    character.flags = readInteger32(field(1));
    character.name = FCString(field(2));
    character.profile = FCString(field(3));
    const std::string id = decimal(character.id), number = decimal(line.number);
    if (character.id < 0 || character.id > kMaxId) {
      issues.push_back(
          {line.number, fillPlaceholders(registry_texts::kCharacterIdOutOfRange, {id, number})});
      continue;
    }
    // Any negative result counts as dropped, such as kRegisterNameTaken or kRegisterFull.
    if (enter(character, 0) < 0)
      issues.push_back(
          {line.number, fillPlaceholders(registry_texts::kCharacterLineDropped, {id, number})});
  }
  return issues;
}

FCString UxCharacterTable::text() const {
  FCString out;
  for (const auto& [id, character] : characters_) {
    // Id and flags are written through uint32_t, so negative flags appear as their unsigned value.
    out.appendUnsigned(static_cast<uint32_t>(character.id)).append('\t');
    out.appendUnsigned(static_cast<uint32_t>(character.flags)).append('\t');
    out.append(character.name).append('\t').append(character.profile).append('\n');
  }
  return out;
}

// path_ is set before reading so that the default save below has a target. When the file exists,
// the system characters come only from its lines.
DefinitionIssues UxCharacterTable::load(const FCString& path, bool writeDefaults) {
  characters_.clear();
  path_ = path;
  const std::optional<std::string> bytes = readDefinitionFile(path);
  if (bytes) return readText(*bytes);
  fillDefaults();
  if (writeDefaults) save();
  return {};
}

void UxCharacterTable::save() const {
  if (!path_.empty()) writeDefinitionFile(path_, text());
}

}  // namespace yumetsu
