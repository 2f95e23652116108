/*
 * Backs the keyword picker and the keyword edit dialog with a UxPictureTable. fillRow derives a
 * row's text and colours from the table and the row's checked flag, so every change goes through
 * it. load() clears all checks before setting the listed ones, and result() writes the checks back
 * as text.
 */
#include "editor/model/keyword_picker_form.h"

#include "core/integer_text.h"
#include "editor/model/ui_services.h"
#include "registry/definition_lines.h"
#include "registry/ux_picture_table.h"
#include "registry_texts.h"

namespace yumetsu {

namespace {

constexpr uint32_t kLastFastKeyword = 14;

// Ids up to kLastReservedKeyword get the reserved colour, ids up to 14 get the fast colour, and
// all other ids get -1.
int32_t idColourOf(uint32_t id) {
  if (id <= UxPictureTable::kLastReservedKeyword) return KeywordPickerForm::kReservedIdColour;
  if (id <= kLastFastKeyword) return KeywordPickerForm::kFastIdColour;
  return -1;
}

}  // namespace

KeywordPickerForm::KeywordPickerForm(const UxPictureTable& table) : table_(table) {}

void KeywordPickerForm::load(std::string_view checkedIds) {
  // Every row is unchecked first, so checks from an earlier load do not remain.
  for (uint32_t id = 0; id < rows_.size(); ++id) {
    rows_[id].checked = false;
    fillRow(id);
  }
  for (std::string_view field :
       splitFields(checkedIds, ',', static_cast<size_t>(-1), SplitRule::Strict, false)) {
    if (field.empty()) continue;
    // Ids of 256 and above are dropped by the bound check in setChecked.
    setChecked(readUnsigned32(field), true);
  }
}

void KeywordPickerForm::fillRow(uint32_t id) {
  KeywordPickerRow& row = rows_[id];
  row.id = id;
  const std::optional<FCString> name = table_.keywordName(id);
  row.defined = name.has_value();
  row.text = name ? *name : FCString();
  if (!name) row.text.appendUnsigned(id).append(registry_texts::kKeywordUndefined);
  row.idColour = idColourOf(id);
  // Checked takes precedence over undefined, so a checked undefined row is yellow, not grey.
  row.background = row.checked ? kCheckedBackground : row.defined ? -1 : kUndefinedBackground;
}

void KeywordPickerForm::setChecked(uint32_t id, bool checked) {
  if (id >= rows_.size()) return;
  rows_[id].checked = checked;
  fillRow(id);
}

void KeywordPickerForm::refreshRow(uint32_t id) {
  if (id < rows_.size()) fillRow(id);
}

FCString KeywordPickerForm::result() const {
  FCString out;
  for (const KeywordPickerRow& row : rows_) {
    if (!row.checked) continue;
    if (!out.empty()) out.append(',');
    out.appendUnsigned(row.id);
    // For example, checked rows 2 (named "a") and 5 (undefined) give "2.a,5".
    if (row.defined) out.append('.').append(row.text);
  }
  return out;
}

FCString KeywordPickerForm::helpText() { return FCString(registry_texts::kKeywordPickerHelp); }

KeywordEditForm::KeywordEditForm(UxPictureTable& table, UiServices& ui) : table_(table), ui_(ui) {}

void KeywordEditForm::load(uint32_t id) {
  id_ = id;
  name = table_.keywordName(id).value_or(FCString());
}

FormResult<uint32_t> KeywordEditForm::commit() {
  if (id_ <= UxPictureTable::kLastReservedKeyword) {
    return complainInBox(registry_texts::kKeywordReserved, ui_);
  }
  if (name.empty())
    table_.removeKeyword(id_);
  else
    table_.setKeyword(id_, name);
  return id_;
}

}  // namespace yumetsu
