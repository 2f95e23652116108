// The character dialog and the character picker: the list, registering, deleting, closing,
// and the picker's checks.

#include <gtest/gtest.h>

#include "editor/model/character_form.h"
#include "editor/model/character_picker_form.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/model/tests/form_fixture.h"
#include "registry/ux_character_table.h"

namespace yumetsu {

namespace {

UxCharacter character(int32_t id, std::string_view utf8Name) {
  UxCharacter c;
  c.id = id;
  c.name = sj(utf8Name);
  return c;
}

// A table as a loaded project has it: the three system characters and a path.
UxCharacterTable loadedTable() {
  // With the path and the defaults set, refusalWithoutProject accepts this table, while a bare
  // table is refused (see NeedsAProject).
  UxCharacterTable table;
  table.setPath(FCString("/nonexistent/def.characters.txt"));
  table.fillDefaults();
  return table;
}

// Keeps the boxes' order so a whole sequence of messages can be compared at once.
std::vector<std::string> textsOf(const std::vector<PromptRecord>& boxes) {
  std::vector<std::string> texts;
  for (const PromptRecord& box : boxes) texts.push_back(box.text);
  return texts;
}

TEST(CharacterForm, RegisterDeleteAndClose) {
  UxCharacterTable table = loadedTable();
  ScriptedUi ui;
  CharacterForm dialog(table, ui);
  // Rows are the new-entry row 0 followed by the three system characters 0, 1 and 2, so selected
  // id 1 lands on row 2.
  dialog.load({sj("ボブ")}, 1);
  ASSERT_EQ(dialog.rows().size(), 4u);
  EXPECT_EQ(dialog.rows()[0].name, sj("新規作成"));
  EXPECT_EQ(dialog.selectedRow(), 2u);
  EXPECT_EQ(dialog.nameChoices().size(), 1u);

  // Committing the new-entry row registers under the first id above the reserved 0–2, which here
  // is 3.
  dialog.select(0);
  EXPECT_EQ(dialog.idText, sj("新規"));
  dialog.name = sj("アリス");
  dialog.hasVoice = true;
  dialog.profile = sj("一行目\r\n二行目");
  // The profile's CRLF is stored as a backslash and n, as checked below.
  const FormResult<UxCharacter> registered = dialog.commit();
  ASSERT_TRUE(registered);
  EXPECT_EQ(registered.values().name, sj("アリス"));
  const UxCharacter* alice = table.findById(3);
  ASSERT_NE(alice, nullptr);
  EXPECT_EQ(alice->flags, UxCharacter::kFlagVoice);
  EXPECT_EQ(alice->profile, sj("一行目\\n二行目"));
  EXPECT_TRUE(dialog.changed());
  EXPECT_TRUE(ui.asked().empty());

  // The row shows the profile's line breaks again.
  dialog.select(4);
  EXPECT_EQ(dialog.idText, FCString("3"));
  EXPECT_EQ(dialog.profile, sj("一行目\r\n二行目"));
  EXPECT_TRUE(dialog.hasVoice);
  EXPECT_FALSE(dialog.noKeyword);

  // Reserved ids (-1 gets the reserved message too), an id outside 3–252, a duplicate name and an
  // empty name for a new entry; each uses a fresh dialog over the same table, so only its own
  // commit counts.
  struct Refusal {
    const char* idText;
    const char* name;
    const char* message;
  } refusals[] = {
      {"1", "X",
       "「⊆0xFF0000⊇ID:0～2⊆-1⊇」のキャラはシステムによって予約されているため、編集することが出来ません。"},
      {"-1", "X",
       "「⊆0xFF0000⊇ID:0～2⊆-1⊇」のキャラはシステムによって予約されているため、編集することが出来ません。"},
      {"300", "X", "キャラクターIDは⊆0xFF0000⊇3～252⊆-1⊇の範囲で指定して下さい。"},
      {"7", "アリス", "指定された名前はすでに登録されています。"},
      {"新規", "", "名前を入力して下さい"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.idText);
    // One OK is scripted because each refusal shows exactly one message box.
    ScriptedUi boxes{kAnswerOk};
    CharacterForm bad(table, boxes);
    bad.load({}, -1);
    bad.idText = sj(r.idText);
    bad.name = sj(r.name);
    const FormResult<UxCharacter> refused = bad.commit();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.complaint().text, sj(r.message));
    EXPECT_EQ(refused.complaint().place, ComplaintPlace::MessageBox);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, cp932(r.message));
    EXPECT_FALSE(bad.changed());
  }

  // Deleting: nothing checked; then the new row and id 3 checked.
  ui.acceptInformation(true);
  dialog.deleteChecked();
  EXPECT_EQ(
      textsOf(ui.asked()),
      (std::vector<std::string>{cp932("削除したいアイテムをチェックしてから実行して下さい。")}));
  // The new-entry row cannot be deleted and a box says so, yet id 3 is still removed: two boxes in
  // all, and the rows drop back to four.
  dialog.setChecked(0, true);
  dialog.setChecked(4, true);
  dialog.deleteChecked();
  EXPECT_EQ(
      textsOf(ui.asked()).back(),
      cp932(
          "「⊆0xFF0000⊇新規作成⊆-1⊇」および「⊆0xFF0000⊇ID:0～2⊆-1⊇」のキャラは削除することが出来ません。"));
  EXPECT_EQ(ui.asked().size(), 2u);
  EXPECT_EQ(table.findById(3), nullptr);
  EXPECT_EQ(dialog.rows().size(), 4u);

  // The change to the table makes close ask a Yes/No question; Yes closes it and clears the name
  // choices.
  ui.script({kAnswerYes});
  EXPECT_TRUE(dialog.close());
  EXPECT_TRUE(utf8(ui.asked().back().text).starts_with("キャラクターの登録に変化がありました。"));
  EXPECT_EQ(ui.asked().back().buttons, PromptButtons::YesNo);
  EXPECT_TRUE(dialog.nameChoices().empty());

  ScriptedUi quiet;
  CharacterForm untouched(table, quiet);
  // Id 999 matches no row, so nothing is selected; with nothing changed, close asks nothing and
  // returns false.
  untouched.load({}, 999);
  EXPECT_FALSE(untouched.selectedRow().has_value());
  EXPECT_FALSE(untouched.close());
  EXPECT_TRUE(quiet.asked().empty());
}

TEST(CharacterForm, NeedsAProject) {
  UxCharacterTable none;
  EXPECT_EQ(
      CharacterForm::refusalWithoutProject(none).value_or(FCString()),
      sj("キャラクターの登録・編集は、はプロジェクトを作成、またはロードしていない場合は行うことが出来ません。\n"
         "先に、「ファイル」メニューから、「プロジェクトを開く」か、「新規作成」を行って下さい。"));
  EXPECT_TRUE(utf8(CharacterPickerForm::refusalWithoutProject(none).value_or(FCString()))
                  .starts_with("キャラクターの選択は、は"));
  EXPECT_FALSE(CharacterForm::refusalWithoutProject(loadedTable()).has_value());
}

TEST(CharacterPickerForm, ChecksAndResult) {
  UxCharacterTable table = loadedTable();
  table.registerCharacter(character(5, "アリス"));
  table.registerCharacter(character(9, "ボブ"));
  CharacterPickerForm picker(table);
  // Id 77 is not in the table and is dropped; the five rows are ids 0, 1, 2, 5 and 9 with no
  // new-entry row, so rows 3 and 4 are 5 and 9, and the result comes back as {2, 5}.
  picker.load({9, 2, 77});
  ASSERT_EQ(picker.rows().size(), 5u);
  EXPECT_EQ(picker.checkedIds(), (std::vector<int32_t>{2, 9}));
  picker.setChecked(3, true);
  picker.setChecked(4, false);
  EXPECT_EQ(picker.commit().values(), (std::vector<int32_t>{2, 5}));
}

}  // namespace

}  // namespace yumetsu
