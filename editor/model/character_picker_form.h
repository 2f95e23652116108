#pragma once
// The character picker ("キャラクターの選択"): one checkable row per character in id order, the
// given ids checked; OK gives the checked ids in list order.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/fc_string.h"
#include "editor/model/character_form.h"
#include "editor/model/form.h"

namespace yumetsu {

class UxCharacterTable;

class CharacterPickerForm {
public:
  // The message shown instead of opening the picker when no project is loaded, else nothing.
  static std::optional<FCString> refusalWithoutProject(const UxCharacterTable& table);

  explicit CharacterPickerForm(const UxCharacterTable& table);

  // One row per character of the table, those of checkedIds checked.
  void load(const std::vector<int32_t>& checkedIds);

  const std::vector<CharacterRow>& rows() const { return rows_; }
  void setChecked(size_t row, bool checked);
  std::vector<int32_t> checkedIds() const;
  // OK: the checked ids in list order (never refused).
  FormResult<std::vector<int32_t>> commit() const { return checkedIds(); }

private:
  const UxCharacterTable& table_;
  std::vector<CharacterRow> rows_;
};

}  // namespace yumetsu
