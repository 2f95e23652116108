// Characters: the true-name rule, the register rule, and the character dialog and picker.

#include <gtest/gtest.h>

#include "registry/character_dialog.h"
#include "registry/character_picker.h"
#include "registry/speaker_name.h"
#include "registry/tests/registry_fixture.h"
#include "registry/ux_character_table.h"

namespace {

UxCharacter character(int32_t id, std::string_view utf8Name, std::string_view profile = {}) {
  UxCharacter c;
  c.id = id;
  c.name = sj(utf8Name);
  c.profile = FCString(profile);
  return c;
}

// A table as a loaded project has it: the three system characters and a path.
UxCharacterTable loadedTable() {
  UxCharacterTable table;
  table.setPath(FCString("/nonexistent/def.characters.txt"));
  table.fillDefaults();
  return table;
}

TEST(TrueName, Table) {
  struct Case {
    const char* name;
    const char* trueName;
    int form;
    const char* callName;
  } cases[] = {
      {"太郎", "太郎", 1, "太郎"},
      {"先生（太郎）", "太郎", 2, "先生"},
      {"先生（太郎", "太郎", 2, "先生"},
      {"（太郎）", "太郎", 2, ""},
      {"a（b）c（d）", "b", 2, "a"},
      {"表（x）", "x", 2, "表"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = cp932(c.name);
    EXPECT_EQ(trueName(name).name, cp932(c.trueName));
    EXPECT_EQ(trueName(name).form, c.form);
    EXPECT_EQ(callName(name), cp932(c.callName));
  }
}

TEST(SpeakerMarks, SplitAndDisplayModes) {
  struct Case {
    const char* name;
    SpeakerMark mark;
    const char* bare;
    int mode, novelMode;
  } cases[] = {
      {"太郎", SpeakerMark::None, "太郎", 1, 2},
      {"＋太郎", SpeakerMark::Continue, "太郎", 4, 4},
      {"↓太郎", SpeakerMark::NewLine, "太郎", 2, 2},
      {"＠太郎", SpeakerMark::NewPage, "太郎", 1, 1},
      {"太郎＋", SpeakerMark::None, "太郎＋", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = cp932(c.name);
    const MarkedName marked = splitSpeakerMark(name);
    EXPECT_EQ(marked.mark, c.mark);
    EXPECT_EQ(marked.bare, cp932(c.bare));
    EXPECT_EQ(displayModeOf(marked.mark, false), c.mode);
    EXPECT_EQ(displayModeOf(marked.mark, true), c.novelMode);
  }
}

TEST(CharacterTable, RegisterResults) {
  UxCharacterTable table = loadedTable();
  struct Step {
    const char* what;
    UxCharacter character;
    int result;
    int32_t idOfName;  // the id the name has afterwards
  } steps[] = {
      {"a new character takes the smallest free id from 3", character(-1, "アリス"), 1, 3},
      {"the name under another id is taken", character(7, "アリス"), -4, 3},
      {"a new character under a taken name", character(-1, "アリス"), -4, 3},
      {"the name under its own id updates", character(3, "アリス", "p"), 0, 3},
      {"a call name is reduced to the true name", character(3, "姫（アリス）"), 0, 3},
      {"and stored as the true name", character(-1, "アリス"), -4, 3},
      {"an existing id under a new name renames", character(3, "アリサ"), 0, 3},
      {"a free id is added", character(10, "ボブ"), 1, 10},
      {"the next new character fills the gap", character(-1, "キャロル"), 1, 4},
      {"system ids are refused", character(1, "記述"), -3, 1},
      {"ids above 252 are refused", character(253, "デイブ"), -3, -1},
      {"negative ids other than -1 are refused", character(-2, "デイブ"), -3, -1},
      {"the last id", character(252, "イヴ"), 1, 252},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(table.registerCharacter(step.character), step.result);
    EXPECT_EQ(table.idOfName(step.character.name.view()), step.idOfName);
  }
  EXPECT_EQ(table.findById(3)->name, sj("アリサ"));
  EXPECT_FALSE(table.findByName(cp932("アリス")));
  EXPECT_EQ(table.lastId(), 252);

  UxCharacterTable noProject;
  EXPECT_EQ(noProject.registerCharacter(character(-1, "アリス")), kRegisterNoTable);
  EXPECT_EQ(noProject.lastId(), 2);
}

TEST(CharacterTable, The254thCharacterCannotBeAdded) {
  UxCharacterTable table = loadedTable();
  for (int i = 3; i <= 252; ++i)
    ASSERT_EQ(table.registerCharacter(character(-1, "c" + std::to_string(i))), kRegisterAdded);
  EXPECT_EQ(table.size(), 253u);
  EXPECT_EQ(table.registerCharacter(character(-1, "one more")), kRegisterFull);
  table.remove(100);
  EXPECT_EQ(table.registerCharacter(character(-1, "one more")), kRegisterAdded);
  EXPECT_EQ(table.idOfName("one more"), 100);
}

TEST(CharacterTable, DeletingTheLastCharacterLeavesNoTraceInTheFile) {
  ProjectFolder project;
  UxCharacterTable table;
  table.load(FCString(std::string_view(project.settings("def.characters.txt"))));
  ASSERT_EQ(table.registerCharacter(character(-1, "アリス")), kRegisterAdded);
  table.save();
  table.remove(3);
  table.save();
  EXPECT_EQ(project.readSettings("def.characters.txt"),
            cp932("0\t0\t予約A\t\n1\t0\t記述\t\n2\t0\t予約B\t\n"));
}

TEST(CharacterDialog, NameChecksInOrder) {
  struct Case {
    const char* name;
    const char* refusal;  // empty when accepted
  } cases[] = {
      {"＋", "名前の先頭に、全角の⊆0xF00000⊇＋⊆-1⊇、⊆0xF00000⊇↓⊆-1⊇、⊆0xF00000⊇＠⊆-1⊇を利用することは出来ません。"},
      {"↓A.B", "名前の先頭に、全角の⊆0xF00000⊇＋⊆-1⊇、⊆0xF00000⊇↓⊆-1⊇、⊆0xF00000⊇＠⊆-1⊇を利用することは出来ません。"},
      {"", "名前を入力して下さい"},
      {"A.B", "名前の中に半角ピリオド⊆0xF00000⊇.⊆-1⊇および、半角のアットマーク⊆0xF00000⊇@⊆-1⊇を利用することはできません。"},
      {"x@y", "名前の中に半角ピリオド⊆0xF00000⊇.⊆-1⊇および、半角のアットマーク⊆0xF00000⊇@⊆-1⊇を利用することはできません。"},
      // The full-width space ends in the byte of "@" (0x40); it is not an "@".
      {"　太郎", ""},
      {"太郎＋", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<FCString> refusal = characterNameRefusal(cp932(c.name));
    if (*c.refusal == '\0')
      EXPECT_FALSE(refusal.has_value());
    else
      EXPECT_EQ(refusal.value_or(FCString()), sj(c.refusal));
  }
}

TEST(CharacterDialog, RegisterDeleteAndClose) {
  UxCharacterTable table = loadedTable();
  CharacterDialogModel dialog(table, {sj("ボブ")}, 1);
  ASSERT_EQ(dialog.rows().size(), 4u);
  EXPECT_EQ(dialog.rows()[0].name, sj("新規作成"));
  EXPECT_EQ(dialog.selectedRow(), 2u);
  EXPECT_EQ(dialog.nameChoices().size(), 1u);

  CharacterForm form = dialog.select(0);
  EXPECT_EQ(form.idText, sj("新規"));
  form.name = sj("アリス");
  form.hasVoice = true;
  form.profile = sj("一行目\r\n二行目");
  EXPECT_FALSE(dialog.registerForm(form).has_value());
  const UxCharacter* alice = table.findById(3);
  ASSERT_NE(alice, nullptr);
  EXPECT_EQ(alice->flags, UxCharacter::kFlagVoice);
  EXPECT_EQ(alice->profile, sj("一行目\\n二行目"));
  EXPECT_TRUE(dialog.changed());

  // The row shows the profile's line breaks again.
  CharacterForm shown = dialog.select(4);
  EXPECT_EQ(shown.idText, FCString("3"));
  EXPECT_EQ(shown.profile, sj("一行目\r\n二行目"));
  EXPECT_TRUE(shown.hasVoice);
  EXPECT_FALSE(shown.noKeyword);

  struct Refusal {
    const char* idText;
    const char* name;
    const char* message;
  } refusals[] = {
      {"1", "X", "「⊆0xFF0000⊇ID:0～2⊆-1⊇」のキャラはシステムによって予約されているため、編集することが出来ません。"},
      {"-1", "X", "「⊆0xFF0000⊇ID:0～2⊆-1⊇」のキャラはシステムによって予約されているため、編集することが出来ません。"},
      {"300", "X", "キャラクターIDは⊆0xFF0000⊇3～252⊆-1⊇の範囲で指定して下さい。"},
      {"7", "アリス", "指定された名前はすでに登録されています。"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.idText);
    CharacterForm bad;
    bad.idText = sj(r.idText);
    bad.name = sj(r.name);
    EXPECT_EQ(dialog.registerForm(bad).value_or(FCString()), sj(r.message));
  }

  // Deleting: nothing checked; then the new row and id 3 checked.
  EXPECT_EQ(dialog.deleteChecked(), (std::vector<FCString>{sj("削除したいアイテムをチェックしてから実行して下さい。")}));
  dialog.setChecked(0, true);
  dialog.setChecked(4, true);
  EXPECT_EQ(dialog.deleteChecked(),
            (std::vector<FCString>{sj("「⊆0xFF0000⊇新規作成⊆-1⊇」および「⊆0xFF0000⊇ID:0～2⊆-1⊇」のキャラは削除することが出来ません。")}));
  EXPECT_EQ(table.findById(3), nullptr);
  EXPECT_EQ(dialog.rows().size(), 4u);

  const std::optional<FCString> question = dialog.close();
  ASSERT_TRUE(question.has_value());
  EXPECT_TRUE(utf8(*question).starts_with("キャラクターの登録に変化がありました。"));
  EXPECT_TRUE(dialog.nameChoices().empty());

  CharacterDialogModel untouched(table, {}, 999);
  EXPECT_FALSE(untouched.selectedRow().has_value());
  EXPECT_FALSE(untouched.close().has_value());
}

TEST(CharacterDialog, NeedsAProject) {
  UxCharacterTable none;
  EXPECT_EQ(CharacterDialogModel::refusalWithoutProject(none).value_or(FCString()),
            sj("キャラクターの登録・編集は、はプロジェクトを作成、またはロードしていない場合は行うことが出来ません。\n"
               "先に、「ファイル」メニューから、「プロジェクトを開く」か、「新規作成」を行って下さい。"));
  EXPECT_TRUE(utf8(CharacterPickerModel::refusalWithoutProject(none).value_or(FCString()))
                  .starts_with("キャラクターの選択は、は"));
  EXPECT_FALSE(CharacterDialogModel::refusalWithoutProject(loadedTable()).has_value());
}

TEST(CharacterPicker, ChecksAndResult) {
  UxCharacterTable table = loadedTable();
  table.registerCharacter(character(5, "アリス"));
  table.registerCharacter(character(9, "ボブ"));
  CharacterPickerModel picker(table, {9, 2, 77});
  ASSERT_EQ(picker.rows().size(), 5u);
  EXPECT_EQ(picker.checkedIds(), (std::vector<int32_t>{2, 9}));
  picker.setChecked(3, true);
  picker.setChecked(4, false);
  EXPECT_EQ(picker.checkedIds(), (std::vector<int32_t>{2, 5}));
}

}  // namespace
