// Characters: the true-name rule, the register rule and the name checks of registering.

#include <gtest/gtest.h>

#include "registry/character_name_rules.h"
#include "registry/speaker_name.h"
#include "registry/tests/registry_fixture.h"
#include "registry/ux_character_table.h"

namespace yumetsu {

namespace {

// Builds a character from id, name and profile. An id of -1 asks registerCharacter for a new id,
// as the steps below use it.
UxCharacter character(int32_t id, std::string_view utf8Name, std::string_view profile = {}) {
  UxCharacter c;
  c.id = id;
  c.name = sj(utf8Name);
  c.profile = FCString(profile);
  return c;
}

// A table as a loaded project has it: the three system characters and a path.
UxCharacterTable loadedTable() {
  // The path is only set and never read or written here. Without a path, registering gives
  // kRegisterNoTable, as the noProject case below shows.
  UxCharacterTable table;
  table.setPath(FCString("/nonexistent/def.characters.txt"));
  // fillDefaults supplies the system characters at ids 0 to 2, so new ids start at 3.
  table.fillDefaults();
  return table;
}

// Covers a missing "）", an empty call name, two pairs where only the first counts, and a
// double-byte character just before "（".
TEST(TrueName, Table) {
  struct Case {
    const char* name;
    const char* trueName;
    int form;
    const char* callName;
  } cases[] = {
      {"太郎", "太郎", 1, "太郎"},       {"先生（太郎）", "太郎", 2, "先生"},
      {"先生（太郎", "太郎", 2, "先生"}, {"（太郎）", "太郎", 2, ""},
      {"a（b）c（d）", "b", 2, "a"},     {"表（x）", "x", 2, "表"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = cp932(c.name);
    EXPECT_EQ(trueName(name).name, cp932(c.trueName));
    EXPECT_EQ(trueName(name).form, c.form);
    EXPECT_EQ(callName(name), cp932(c.callName));
  }
}

// In the last case the trailing mark stays in the bare name, because a mark is recognized only at
// the start.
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

// The steps share one table and run in order, each seeing the results of those before it. The
// result codes are 1 for added, 0 for updated, -3 for a refused id and -4 for a taken name;
// idOfName gives -1 for an absent name.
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
    // For "姫（アリス）", idOfName also yields 3, the id stored under its true name.
    EXPECT_EQ(table.idOfName(step.character.name.view()), step.idOfName);
  }
  // The rename left id 3 as アリサ, so アリス is no longer found.
  EXPECT_EQ(table.findById(3)->name, sj("アリサ"));
  EXPECT_FALSE(table.findByName(cp932("アリス")));
  EXPECT_EQ(table.lastId(), 252);

  // A table with no path refuses to register and reports a lastId of 2.
  UxCharacterTable noProject;
  EXPECT_EQ(noProject.registerCharacter(character(-1, "アリス")), kRegisterNoTable);
  EXPECT_EQ(noProject.lastId(), 2);
}

// Ids 3 to 252 added to the three system rows make 253 entries. The next one is refused as full
// until removing 100 frees a gap, which the next new character then takes.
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

// Saving after removing the only added character writes exactly the default file again.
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

// A leading mark is reported ahead of the period and at-sign check, so "↓A.B" gets the mark
// refusal. A mark after the name is accepted.
TEST(CharacterNameRules, ChecksInOrder) {
  struct Case {
    const char* name;
    const char* refusal;  // empty when accepted
  } cases[] = {
      {"＋",
       "名前の先頭に、全角の⊆0xF00000⊇＋⊆-1⊇、⊆0xF00000⊇↓⊆-1⊇、⊆0xF00000⊇＠⊆-1⊇を利用することは出来ません。"},
      {"↓A.B",
       "名前の先頭に、全角の⊆0xF00000⊇＋⊆-1⊇、⊆0xF00000⊇↓⊆-1⊇、⊆0xF00000⊇＠⊆-1⊇を利用することは出来ません。"},
      {"", "名前を入力して下さい"},
      {"A.B",
       "名前の中に半角ピリオド⊆0xF00000⊇.⊆-1⊇および、半角のアットマーク⊆0xF00000⊇@⊆-1⊇を利用することはできません。"},
      {"x@y",
       "名前の中に半角ピリオド⊆0xF00000⊇.⊆-1⊇および、半角のアットマーク⊆0xF00000⊇@⊆-1⊇を利用することはできません。"},
      // The full-width space ends in the byte of "@" (0x40); it is not an "@".
      {"　太郎", ""},
      {"太郎＋", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<FCString> refusal = characterNameRefusal(cp932(c.name));
    // An empty expected text means the name must be accepted; otherwise the refusal must match
    // exactly.
    if (*c.refusal == '\0')
      EXPECT_FALSE(refusal.has_value());
    else
      EXPECT_EQ(refusal.value_or(FCString()), sj(c.refusal));
  }
}

}  // namespace

}  // namespace yumetsu
