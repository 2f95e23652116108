// The keyword picker and the keyword edit dialog.

#include <gtest/gtest.h>

#include "editor/model/keyword_picker_form.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/model/tests/form_fixture.h"
#include "registry/ux_picture_table.h"

namespace yumetsu {

namespace {

// The path is set, but the keywords come from fillDefaultKeywords.
UxPictureTable loadedTable() {
  UxPictureTable table;
  table.setPath(FCString("/nonexistent/def.cg.txt"));
  table.fillDefaultKeywords();
  return table;
}

TEST(KeywordPickerForm, RowsChecksAndResult) {
  UxPictureTable table = loadedTable();
  table.setKeyword(12, FCString("X"));
  KeywordPickerForm picker(table);
  // Each item is read as a number: "3.x" gives 3, " 12" gives 12, and "abc" gives 0.
  picker.load("3.x, 12,,999,abc");
  const auto& rows = picker.rows();
  EXPECT_TRUE(rows[3].checked);
  EXPECT_TRUE(rows[12].checked);
  EXPECT_TRUE(rows[0].checked);  // "abc" reads as 0, as the picture dialog reads it
  EXPECT_EQ(rows[3].background, KeywordPickerForm::kCheckedBackground);
  EXPECT_EQ(rows[3].idColour, KeywordPickerForm::kReservedIdColour);
  // Row 12 takes the fast id colour after it was named "X"; row 15 has no id colour, shown as -1.
  EXPECT_EQ(rows[12].idColour, KeywordPickerForm::kFastIdColour);
  EXPECT_EQ(rows[15].idColour, -1);
  EXPECT_EQ(rows[13].text, sj("13 未設定"));
  EXPECT_EQ(rows[13].background, KeywordPickerForm::kUndefinedBackground);
  // An unchecked row with a defined keyword has no background, shown as -1.
  EXPECT_EQ(rows[2].background, -1);

  picker.setChecked(0, false);
  // Each checked id is written as id.name from the table's names, not as it was typed: "3.x"
  // becomes "3.その他".
  EXPECT_EQ(picker.result(), sj("3.その他,12.X"));
  picker.setChecked(40, true);
  // Id 40 has no keyword name, so it is written as the bare number.
  EXPECT_EQ(picker.commit().values(), sj("3.その他,12.X,40"));

  // Loading again starts from the new text's checks only.
  picker.load("40");
  EXPECT_EQ(picker.result(), FCString("40"));
}

TEST(KeywordEditForm, TheSystemsKeywordsStayAndAnEmptyNameRemoves) {
  UxPictureTable table = loadedTable();
  // Two OK answers, one for each refusal that is shown through the ui.
  ScriptedUi ui{kAnswerOk, kAnswerOk};
  KeywordEditForm edit(table, ui);
  edit.load(2);
  edit.name = "x";
  // Ids 0 to 2 are reserved, so commit refuses and gives a complaint.
  const FormResult<uint32_t> reserved = edit.commit();
  ASSERT_FALSE(reserved);
  EXPECT_EQ(reserved.complaint().text,
            sj("０～２のキーワードはシステムに予約されていて変更することができません。"));
  edit.load(3);
  EXPECT_EQ(edit.name, sj("その他"));
  edit.name.clear();
  // Clearing the name of a keyword that has one is refused too, and the table keeps "その他".
  EXPECT_FALSE(edit.commit());
  EXPECT_EQ(table.keywordName(3), sj("その他"));
  // Both refusals were asked as messages, with the same reserved-keyword text.
  ASSERT_EQ(ui.asked().size(), 2u);
  EXPECT_EQ(ui.asked()[1].text,
            cp932("０～２のキーワードはシステムに予約されていて変更することができません。"));

  KeywordPickerForm picker(table);
  picker.load("");
  edit.load(5);
  EXPECT_TRUE(edit.name.empty());
  edit.name = "old";
  // A successful commit returns the edited id.
  EXPECT_EQ(edit.commit().values(), 5u);
  edit.name = "new";
  EXPECT_TRUE(edit.commit());
  EXPECT_EQ(table.keywordName(5), FCString("new"));
  // The picker was loaded before the edit, so its row shows the new name only after refreshRow.
  picker.refreshRow(5);
  EXPECT_EQ(picker.rows()[5].text, FCString("new"));
  edit.name.clear();
  // An empty name on an unreserved id removes that keyword without any question.
  EXPECT_TRUE(edit.commit());
  EXPECT_FALSE(table.keywordName(5).has_value());
  EXPECT_EQ(ui.asked().size(), 2u);
}

}  // namespace

}  // namespace yumetsu
