#pragma once
// The character dialog ("キャラクターの設定"): the list (a "new" row, then one row per
// character), the controls a selected row fills, and its buttons: "登録" commits the controls
// into the character table, "削除" removes the checked characters, "閉じる" asks whether the
// messages are to be repaired after a change. Messages and questions go through UiServices.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/fc_string.h"
#include "editor/model/form.h"
#include "registry/ux_character.h"

namespace yumetsu {

class UiServices;
class UxCharacterTable;

// One row of a character list.
struct CharacterRow {
  int32_t id = -1;  // -1 for the new row
  FCString idText;
  FCString name;
  FCString flagsText;  // the flags as stored, in decimal
  FCString profile;    // as stored ("\n" as two characters)
  bool checked = false;
};

// The row of a registered character.
CharacterRow characterRow(int32_t id, const UxCharacter& character);

class CharacterForm {
public:
  // The message shown instead of opening the dialog when no project is loaded, else nothing.
  static std::optional<FCString> refusalWithoutProject(const UxCharacterTable& table);

  CharacterForm(UxCharacterTable& table, UiServices& ui);

  // Fills the list. unregisteredNames are the speaker names that message parsing could not
  // find; the name box offers them. The row of initialId is selected (none when it is above
  // 252 or unknown).
  void load(std::vector<FCString> unregisteredNames, int32_t initialId);

  const std::vector<CharacterRow>& rows() const { return rows_; }
  std::optional<size_t> selectedRow() const { return selected_; }
  const std::vector<FCString>& nameChoices() const { return nameChoices_; }
  // True once a character was registered or removed.
  bool changed() const { return changed_; }

  // --- the controls -----------------------------------------------------------------------
  FCString idText;  // "新規" for a new character, otherwise a number
  FCString name;
  bool hasVoice = false;
  bool noKeyword = false;
  FCString profile;  // line breaks as CR LF

  // Selects a row and fills the controls from it.
  void select(size_t row);
  void setChecked(size_t row, bool checked);

  // --- the buttons ------------------------------------------------------------------------
  // "登録": checks the name and the id, then registers. The character as registered (the list
  // is refilled and the registry marked changed), or the refusal, shown in a message box.
  FormResult<UxCharacter> commit();
  // "削除": removes every checked character of id 3..252, then shows the messages that apply.
  void deleteChecked();
  // "閉じる": when the registry changed, asks the repair question. True when the user wants
  // the messages repaired. The name choices are emptied.
  bool close();

private:
  void fillRows();

  UxCharacterTable& table_;
  UiServices& ui_;
  std::vector<FCString> nameChoices_;
  std::vector<CharacterRow> rows_;
  std::optional<size_t> selected_;
  bool changed_ = false;
};

}  // namespace yumetsu
