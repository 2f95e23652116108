#pragma once
// The character picker's model: one checkable row per character in id order, the given ids
// checked; OK returns the checked ids in list order.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/fc_string.h"
#include "registry/character_dialog.h"

class UxCharacterTable;

class CharacterPickerModel {
public:
  // The message shown instead of opening the picker when no project is loaded, else nothing.
  static std::optional<FCString> refusalWithoutProject(const UxCharacterTable& table);

  CharacterPickerModel(const UxCharacterTable& table, const std::vector<int32_t>& checkedIds);

  const std::vector<CharacterRow>& rows() const { return rows_; }
  void setChecked(size_t row, bool checked);
  std::vector<int32_t> checkedIds() const;

private:
  std::vector<CharacterRow> rows_;
};
