/*
 * Builds the keyword picker's rows from the picture table's keyword names, tracks the checked ids
 * and writes the checked set back as text. fillRow derives every shown value of a row from its id,
 * the table and its checked flag, so setChecked and refreshRow both end by calling it.
 */
#include "registry/keyword_picker.h"

#include "core/integer_text.h"
#include "registry/definition_lines.h"
#include "registry/ux_picture_table.h"
#include "registry_texts.h"

namespace {

// Matches the fast keywords that picture_keywords mirrors in flag bits 16 to 30.
constexpr uint32_t kLastFastKeyword = 14;

int32_t idColourOf(uint32_t id) {
  if (id <= UxPictureTable::kLastReservedKeyword) return KeywordPickerModel::kReservedIdColour;
  if (id <= kLastFastKeyword) return KeywordPickerModel::kFastIdColour;
  return -1;
}

}  // namespace

KeywordPickerModel::KeywordPickerModel(const UxPictureTable& table, std::string_view checkedIds)
    : table_(table) {
  for (uint32_t id = 0; id < rows_.size(); ++id) fillRow(id);
  for (std::string_view field :
       splitFields(checkedIds, ',', static_cast<size_t>(-1), SplitRule::Strict, false)) {
    if (field.empty()) continue;
    setChecked(readUnsigned32(field), true);
  }
}

void KeywordPickerModel::fillRow(uint32_t id) {
  KeywordPickerRow& row = rows_[id];
  row.id = id;
  const std::optional<FCString> name = table_.keywordName(id);
  row.defined = name.has_value();
  row.text = name ? *name : FCString();
  if (!name) row.text.appendUnsigned(id).append(registry_texts::kKeywordUndefined);
  row.idColour = idColourOf(id);
  // Checked rows take kCheckedBackground even when undefined. Only unchecked undefined rows get
  // kUndefinedBackground.
  row.background = row.checked ? kCheckedBackground : row.defined ? -1 : kUndefinedBackground;
}

void KeywordPickerModel::setChecked(uint32_t id, bool checked) {
  if (id >= rows_.size()) return;
  rows_[id].checked = checked;
  fillRow(id);
}

void KeywordPickerModel::refreshRow(uint32_t id) {
  if (id < rows_.size()) fillRow(id);
}

FCString KeywordPickerModel::result() const {
  FCString out;
  for (const KeywordPickerRow& row : rows_) {
    if (!row.checked) continue;
    if (!out.empty()) out.append(',');
    out.appendUnsigned(row.id);
    // If keyword 3 named x and undefined keyword 20 are checked, the result is "3,x" joined as
    // "3.x,20".
    if (row.defined) out.append('.').append(row.text);
  }
  return out;
}

FCString KeywordPickerModel::helpText() { return FCString(registry_texts::kKeywordPickerHelp); }

std::optional<FCString> editKeyword(UxPictureTable& table, uint32_t id, const FCString& name) {
  if (id <= UxPictureTable::kLastReservedKeyword) return FCString(registry_texts::kKeywordReserved);
  // An empty name deletes the keyword. The picker's rows are not refreshed here.
  if (name.empty())
    table.removeKeyword(id);
  else
    table.setKeyword(id, name);
  return std::nullopt;
}
