/*
 * Keeps the character dialog's list and controls in step with the character table. load, and every
 * successful commit or delete, rebuild the rows through fillRows, which puts the new row first and
 * drops the selection, so row indices taken before a change no longer hold. select copies one row
 * into the public controls and commit writes them back; refusals become message boxes through
 * UiServices, and changed_ decides whether close asks the repair question.
 */
#include "editor/model/character_form.h"

#include "core/integer_text.h"
#include "editor/model/ui_services.h"
#include "message_texts.h"
#include "registry/character_name_rules.h"
#include "registry/placeholder_text.h"
#include "registry/ux_character_table.h"
#include "registry_texts.h"

namespace yumetsu {

namespace {

// The escape the table stores for a line break; select and commit swap it with CR LF in opposite
// directions.
constexpr std::string_view kStoredLineBreak = "\\n";
constexpr std::string_view kCrLf = "\r\n";

// The only ids commit accepts and deleteChecked removes: kFirstUserId through kMaxId, both ends
// included.
bool isUserId(int32_t id) {
  return id >= UxCharacterTable::kFirstUserId && id <= UxCharacterTable::kMaxId;
}

}  // namespace

std::optional<FCString> CharacterForm::refusalWithoutProject(const UxCharacterTable& table) {
  if (!table.path().empty()) return std::nullopt;
  return fillPlaceholders(registry_texts::kProjectRequired, {registry_texts::kCharacterEditTask});
}

CharacterForm::CharacterForm(UxCharacterTable& table, UiServices& ui) : table_(table), ui_(ui) {}

void CharacterForm::load(std::vector<FCString> unregisteredNames, int32_t initialId) {
  nameChoices_ = std::move(unregisteredNames);
  changed_ = false;
  fillRows();
  // An initialId of -1 selects the new row, whose id is -1; an id matching no row leaves nothing
  // selected.
  if (initialId <= UxCharacterTable::kMaxId)
    for (size_t row = 0; row < rows_.size(); ++row)
      if (rows_[row].id == initialId) selected_ = row;
}

CharacterRow characterRow(int32_t id, const UxCharacter& character) {
  CharacterRow row;
  row.id = id;
  row.idText.appendNumber(id);
  row.name = character.name;
  row.flagsText.appendNumber(character.flags);
  row.profile = character.profile;
  return row;
}

void CharacterForm::fillRows() {
  rows_.clear();
  CharacterRow fresh;
  fresh.idText = "-1";
  fresh.name = registry_texts::kNewCharacterRow;
  fresh.flagsText = "0";
  rows_.push_back(fresh);
  for (const auto& [id, character] : table_.characters())
    rows_.push_back(characterRow(id, character));
  selected_.reset();
}

void CharacterForm::select(size_t row) {
  idText.clear();
  name.clear();
  hasVoice = noKeyword = false;
  profile.clear();
  if (row >= rows_.size()) return;
  selected_ = row;
  const CharacterRow& chosen = rows_[row];
  // The new row fills only the id box, with the new-character marker; the other controls stay
  // cleared.
  if (chosen.id < 0) {
    idText = registry_texts::kNewCharacterId;
    return;
  }
  const UxCharacter* character = table_.findById(chosen.id);
  idText = chosen.idText;
  name = chosen.name;
  // The boxes come from the table's flags, not from the row's flags text; with no such character
  // both stay off.
  hasVoice = character && (character->flags & UxCharacter::kFlagVoice);
  noKeyword = character && (character->flags & UxCharacter::kFlagNoKeyword);
  profile = chosen.profile;
  profile.replaceAll(kStoredLineBreak, kCrLf);
}

void CharacterForm::setChecked(size_t row, bool checked) {
  if (row < rows_.size()) rows_[row].checked = checked;
}

FormResult<UxCharacter> CharacterForm::commit() {
  const auto refuse = [&](const FCString& text) -> FormResult<UxCharacter> {
    return complainInBox(text, ui_);
  };
  if (std::optional<FCString> refusal = characterNameRefusal(name.view())) return refuse(*refusal);
  int32_t id = -1;
  if (idText.view() != registry_texts::kNewCharacterId) {
    id = readInteger32(idText.view());
    // Ids from -1 up to below kFirstUserId are reserved; any other id outside the user range, such
    // as -5 or one above kMaxId, gets the too-large message.
    if (id >= -1 && id < UxCharacterTable::kFirstUserId)
      return refuse(registry_texts::kReservedCharacterId);
    if (!isUserId(id)) return refuse(registry_texts::kCharacterIdTooLarge);
  }
  UxCharacter character;
  character.id = id;
  character.name = name;
  character.profile = profile;
  character.profile.replaceAll(kCrLf, kStoredLineBreak);
  // Only the two boxes set flags, so any other bit of the stored flags is not carried over.
  character.flags =
      (hasVoice ? UxCharacter::kFlagVoice : 0) | (noKeyword ? UxCharacter::kFlagNoKeyword : 0);
  const int result = table_.registerCharacter(character);
  if (result < 0) return refuse(registerRefusal(result));
  fillRows();
  changed_ = true;
  return character;
}

void CharacterForm::deleteChecked() {
  bool anyChecked = false, refused = false, removed = false;
  for (const CharacterRow& row : rows_) {
    if (!row.checked) continue;
    anyChecked = true;
    // Rows outside the user range, the checked new row included, are skipped and reported after
    // the loop; rows_ is rebuilt only after the loop, so the loop never sees a changed list.
    if (!isUserId(row.id)) {
      refused = true;
      continue;
    }
    table_.remove(row.id);
    removed = true;
  }
  if (removed) {
    fillRows();
    changed_ = true;
  }
  // refused implies anyChecked, so at most one of these two messages is shown.
  if (refused) ui_.inform(message_texts::kManagerTitle, registry_texts::kDeleteReserved);
  if (!anyChecked) ui_.inform(message_texts::kManagerTitle, registry_texts::kDeleteNothingChecked);
}

bool CharacterForm::close() {
  nameChoices_.clear();
  if (!changed_) return false;
  return ui_.ask(message_texts::kManagerTitle, registry_texts::kRepairQuestion,
                 PromptButtons::YesNo, PromptKind::Question) == kAnswerYes;
}

}  // namespace yumetsu
