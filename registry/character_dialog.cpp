/*
 * Backs the character dialog. The constructor builds the rows from the character table, and select
 * turns a row into form values. registerForm and deleteChecked write to the table and then refill
 * the rows. Each refill through fillRows drops the selection and every check mark. changed_
 * records any table change and decides whether close asks its question.
 */
#include "registry/character_dialog.h"

#include "registry/cp932_search.h"
#include "registry/placeholder_text.h"
#include "registry/speaker_name.h"
#include "registry/ux_character_table.h"
#include "core/integer_text.h"
#include "registry_texts.h"

namespace {

// Profiles are stored with line breaks as the two characters backslash and n. select turns these
// into CR LF for the edit box, and registerForm turns them back.
constexpr std::string_view kStoredLineBreak = "\\n";
constexpr std::string_view kCrLf = "\r\n";

struct RefusalText {
  int result;
  const char* text;
};
// Maps each listed negative result of registerCharacter to its message. An out-of-range id shares
// the text of the form's own id check.
const RefusalText kRefusals[] = {
    {kRegisterNameTaken, registry_texts::kRegisterNameTaken},
    {kRegisterFull, registry_texts::kRegisterFull},
    {kRegisterNoTable, registry_texts::kRegisterNoTable},
    {kRegisterIdOutOfRange, registry_texts::kCharacterIdTooLarge},
};

bool isUserId(int32_t id) {
  // Only ids from kFirstUserId to kMaxId may be typed into the form or deleted.
  return id >= UxCharacterTable::kFirstUserId && id <= UxCharacterTable::kMaxId;
}

}  // namespace

FCString registerRefusal(int result) {
  for (const RefusalText& refusal : kRefusals)
    if (refusal.result == result) return FCString(refusal.text);
  return FCString(registry_texts::kRegisterUnknown);
}

std::optional<FCString> characterNameRefusal(std::string_view name) {
  // The checks run in this order, so a name that starts with a speaker mark gets that message even
  // when it also holds a period.
  if (splitSpeakerMark(name).mark != SpeakerMark::None)
    return FCString(registry_texts::kNameStartsWithMark);
  if (name.empty()) return FCString(registry_texts::kNameEmpty);
  // The search goes by character, so an "@" that is the trail byte of a double-byte character is
  // not a hit.
  if (findCp932(name, ".") != std::string_view::npos || findCp932(name, "@") != std::string_view::npos)
    return FCString(registry_texts::kNameHasPeriodOrAt);
  return std::nullopt;
}

std::optional<FCString> CharacterDialogModel::refusalWithoutProject(const UxCharacterTable& table) {
  // An empty table path means no project is loaded.
  if (!table.path().empty()) return std::nullopt;
  return fillPlaceholders(registry_texts::kProjectRequired, {registry_texts::kCharacterEditTask});
}

CharacterDialogModel::CharacterDialogModel(UxCharacterTable& table,
                                           std::vector<FCString> unregisteredNames,
                                           int32_t initialId)
    : table_(table), nameChoices_(std::move(unregisteredNames)) {
  // fillRows clears the selection, so it must run before initialId is looked up.
  fillRows();
  if (initialId <= UxCharacterTable::kMaxId)
    for (size_t row = 0; row < rows_.size(); ++row)
      if (rows_[row].id == initialId) selected_ = row;
}

void CharacterDialogModel::fillRows() {
  rows_.clear();
  CharacterRow fresh;
  // Row 0 is always this placeholder with id -1, and selecting it starts a new character.
  fresh.idText = "-1";
  fresh.name = registry_texts::kNewCharacterRow;
  fresh.flagsText = "0";
  rows_.push_back(fresh);
  for (const auto& [id, character] : table_.characters()) {
    CharacterRow row;
    row.id = id;
    row.idText.appendNumber(id);
    row.name = character.name;
    row.flagsText.appendNumber(character.flags);
    row.profile = character.profile;
    rows_.push_back(row);
  }
  selected_.reset();
}

CharacterForm CharacterDialogModel::select(size_t row) {
  CharacterForm form;
  // An out-of-range row gives an empty form and keeps the previous selection.
  if (row >= rows_.size()) return form;
  selected_ = row;
  const CharacterRow& chosen = rows_[row];
  if (chosen.id < 0) {
    form.idText = registry_texts::kNewCharacterId;
    return form;
  }
  const UxCharacter* character = table_.findById(chosen.id);
  form.idText = chosen.idText;
  form.name = chosen.name;
  // Flags are read from the table, not from the row's text. A character the table no longer finds
  // gives both boxes unchecked.
  form.hasVoice = character && (character->flags & UxCharacter::kFlagVoice);
  form.noKeyword = character && (character->flags & UxCharacter::kFlagNoKeyword);
  form.profile = chosen.profile;
  form.profile.replaceAll(kStoredLineBreak, kCrLf);
  return form;
}

void CharacterDialogModel::setChecked(size_t row, bool checked) {
  if (row < rows_.size()) rows_[row].checked = checked;
}

std::optional<FCString> CharacterDialogModel::registerForm(const CharacterForm& form) {
  if (std::optional<FCString> refusal = characterNameRefusal(form.name.view())) return refusal;
  int32_t id = -1;
  // Only the exact new-character text yields id -1. Typing -1 is refused as reserved, and an id
  // below -1 gets the too-large message.
  if (form.idText.view() != registry_texts::kNewCharacterId) {
    id = readInteger32(form.idText.view());
    if (id >= -1 && id < UxCharacterTable::kFirstUserId)
      return FCString(registry_texts::kReservedCharacterId);
    if (!isUserId(id)) return FCString(registry_texts::kCharacterIdTooLarge);
  }
  UxCharacter character;
  character.id = id;
  character.name = form.name;
  character.profile = form.profile;
  character.profile.replaceAll(kCrLf, kStoredLineBreak);
  character.flags = (form.hasVoice ? UxCharacter::kFlagVoice : 0) |
                    (form.noKeyword ? UxCharacter::kFlagNoKeyword : 0);
  const int result = table_.registerCharacter(character);
  // On a refusal the rows, the selection and changed_ stay as they were.
  if (result < 0) return registerRefusal(result);
  fillRows();
  changed_ = true;
  return std::nullopt;
}

std::vector<FCString> CharacterDialogModel::deleteChecked() {
  std::vector<FCString> messages;
  bool anyChecked = false, refused = false, removed = false;
  for (const CharacterRow& row : rows_) {
    if (!row.checked) continue;
    anyChecked = true;
    // The new row and reserved ids are refused without stopping the loop. Every other checked id
    // is removed from the table at once.
    if (!isUserId(row.id)) {
      refused = true;
      continue;
    }
    table_.remove(row.id);
    removed = true;
  }
  // Rows are refilled only after the loop, which still reads rows_. When nothing was removed, the
  // check marks stay.
  if (removed) {
    fillRows();
    changed_ = true;
  }
  // The two messages never come together, since a refusal implies at least one checked row.
  if (refused) messages.emplace_back(registry_texts::kDeleteReserved);
  if (!anyChecked) messages.emplace_back(registry_texts::kDeleteNothingChecked);
  return messages;
}

std::optional<FCString> CharacterDialogModel::close() {
  nameChoices_.clear();
  if (!changed_) return std::nullopt;
  return FCString(registry_texts::kRepairQuestion);
}
