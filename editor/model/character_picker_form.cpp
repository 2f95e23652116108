/*
 * Builds the picker's rows from the character table in its iteration order, checking those whose
 * ids the caller passed; only the rows change, never the table.
 */
#include "editor/model/character_picker_form.h"

#include <algorithm>

#include "registry/placeholder_text.h"
#include "registry/ux_character_table.h"
#include "registry_texts.h"

namespace yumetsu {

std::optional<FCString> CharacterPickerForm::refusalWithoutProject(const UxCharacterTable& table) {
  if (!table.path().empty()) return std::nullopt;
  return fillPlaceholders(registry_texts::kProjectRequired,
                          {registry_texts::kCharacterPickerTitle});
}

CharacterPickerForm::CharacterPickerForm(const UxCharacterTable& table) : table_(table) {}

void CharacterPickerForm::load(const std::vector<int32_t>& checkedIds) {
  rows_.clear();
  for (const auto& [id, character] : table_.characters()) {
    CharacterRow row = characterRow(id, character);
    // Ids in checkedIds that no character has are dropped, so checkedIds later gives only listed
    // ids, in row order rather than the order given.
    row.checked = std::find(checkedIds.begin(), checkedIds.end(), id) != checkedIds.end();
    rows_.push_back(row);
  }
}

void CharacterPickerForm::setChecked(size_t row, bool checked) {
  if (row < rows_.size()) rows_[row].checked = checked;
}

std::vector<int32_t> CharacterPickerForm::checkedIds() const {
  std::vector<int32_t> ids;
  for (const CharacterRow& row : rows_)
    if (row.checked) ids.push_back(row.id);
  return ids;
}

}  // namespace yumetsu
