#pragma once
// The character dialog's model: the list (a "new" row, then one row per character), the form
// a selected row fills, and the register, delete and close operations with every message they
// show. The dialog itself only binds these to its controls.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

class UxCharacterTable;

struct CharacterRow {
  int32_t id = -1;  // -1 for the new row
  FCString idText;
  FCString name;
  FCString flagsText;  // the flags as stored, in decimal
  FCString profile;    // as stored ("\n" as two characters)
  bool checked = false;
};

// The values of the dialog's controls.
struct CharacterForm {
  FCString idText;  // "新規" for a new character, otherwise a number
  FCString name;
  bool hasVoice = false;
  bool noKeyword = false;
  FCString profile;  // line breaks as CR LF
};

class CharacterDialogModel {
public:
  // The message shown instead of opening the dialog when no project is loaded, else nothing.
  static std::optional<FCString> refusalWithoutProject(const UxCharacterTable& table);

  // unregisteredNames are the speaker names that message parsing could not find; the name box
  // offers them. The row of initialId is selected (none when it is above 252 or unknown).
  CharacterDialogModel(UxCharacterTable& table, std::vector<FCString> unregisteredNames,
                       int32_t initialId);

  const std::vector<CharacterRow>& rows() const { return rows_; }
  std::optional<size_t> selectedRow() const { return selected_; }
  const std::vector<FCString>& nameChoices() const { return nameChoices_; }
  bool changed() const { return changed_; }

  // Selects a row and returns the form it fills.
  CharacterForm select(size_t row);
  void setChecked(size_t row, bool checked);

  // "登録": checks the name and the id, then registers. Nothing on success (the list is
  // refilled and the registry marked changed), else the message to show.
  std::optional<FCString> registerForm(const CharacterForm& form);
  // "削除": removes every checked character of id 3..252 and returns the messages to show, in
  // order.
  std::vector<FCString> deleteChecked();
  // "閉じる": the repair question to ask when the registry changed. The name choices are
  // emptied.
  std::optional<FCString> close();

private:
  void fillRows();

  UxCharacterTable& table_;
  std::vector<FCString> nameChoices_;
  std::vector<CharacterRow> rows_;
  std::optional<size_t> selected_;
  bool changed_ = false;
};

// The message for a negative result of UxCharacterTable::registerCharacter.
FCString registerRefusal(int result);
// The name-box checks of registering, in order; nothing when the name is acceptable.
std::optional<FCString> characterNameRefusal(std::string_view name);
