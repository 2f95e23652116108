#pragma once
// The keyword picker: one checkable row per keyword id 0..255 with its text and colours, the
// checks taken from a text, and OK's text of the checked rows. Beside it the keyword edit
// dialog, whose OK keeps the system's keywords and removes a keyword given an empty name.
// Colours are 0x00BBGGRR; -1 is the control's default.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/fc_string.h"
#include "editor/model/form.h"

namespace yumetsu {

class UiServices;
class UxPictureTable;

struct KeywordPickerRow {
  uint32_t id = 0;
  FCString text;  // the name, or id + " 未設定" when the keyword is not defined
  bool defined = false;
  bool checked = false;
  int32_t idColour = -1;    // ids 0..3, 4..14 and above have their own colours
  int32_t background = -1;  // yellow when checked, grey when undefined
};

class KeywordPickerForm {
public:
  static constexpr int32_t kReservedIdColour = 0xF040F0;
  static constexpr int32_t kFastIdColour = 0xF04040;
  static constexpr int32_t kUndefinedBackground = 0xD0D0D0;
  static constexpr int32_t kCheckedBackground = 0x40F0F0;

  explicit KeywordPickerForm(const UxPictureTable& table);

  // The rows of the table's keywords, with the ids found in checkedIds checked (each
  // comma-separated field read as a number).
  void load(std::string_view checkedIds);

  const std::array<KeywordPickerRow, 256>& rows() const { return rows_; }
  void setChecked(uint32_t id, bool checked);
  // Reloads the text and colours of row id from the table (after the edit dialog).
  void refreshRow(uint32_t id);
  // The checked rows as id + "." + name (the id alone when undefined), joined by ",".
  FCString result() const;
  // OK: result() (never refused).
  FormResult<FCString> commit() const { return result(); }
  // The help text of the picker.
  static FCString helpText();

private:
  void fillRow(uint32_t id);

  const UxPictureTable& table_;
  std::array<KeywordPickerRow, 256> rows_;
};

// The keyword edit dialog: the name box of one keyword.
class KeywordEditForm {
public:
  KeywordEditForm(UxPictureTable& table, UiServices& ui);

  // The keyword to edit; the name box shows its name (empty when undefined).
  void load(uint32_t id);
  FCString name;

  // OK: ids 0..3 are not edited (the refusal is shown in a message box); otherwise the name
  // sets the keyword and an empty name removes it. The id edited.
  FormResult<uint32_t> commit();

private:
  UxPictureTable& table_;
  UiServices& ui_;
  uint32_t id_ = 0;
};

}  // namespace yumetsu
