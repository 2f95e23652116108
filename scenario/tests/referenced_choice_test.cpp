/*
 * Tests the guard on choice nodes whose result register is read elsewhere. namesRegister finds a
 * whole R-register name in CP932 text, and choiceRegister takes the register from a choice's
 * parameters. branchesReading collects the condition branches that read that register, and
 * isReferencedChoice puts the two together. The refusal texts and findReferringBranches are tested
 * last; findReferringBranches either fills the view's node list or tells the user that nothing
 * refers to the choice.
 */
#include "scenario/referenced_choice.h"

#include <gtest/gtest.h>

#include "scenario/tests/editing_fixture.h"

namespace yumetsu {

namespace {

// Each text is converted to CP932 before matching, so a register name only counts when it starts a
// character and its number ends where the given number ends.
TEST(ReferencedChoice, RegisterNamesMatchWhole) {
  struct Case {
    const char* text;  // UTF-8
    int32_t number;
    bool names;
  };
  const Case cases[] = {
      {"1,R1500＝1\nS", 1500, true},    {"R1500", 1500, true},
      {"1,R15000＝1\nS", 1500, false},                               // a longer register
      {"1,R150＝1\nS", 1500, false},                                 // a shorter one
      {"R1499＝1&R1500≠2", 1500, true}, {"TR1500＝1", 1500, false},  // not an R register
      {"あR1500＝1", 1500, true},  // after a double-byte character
      {"コ1500", 1500, false},     // "コ" is 0x83 0x52: its trail byte is no "R"
      {"R1500;R1501", 1501, true},      {"", 1500, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(namesRegister(toCp932(c.text), c.number), c.names) << c.text;
}

TEST(ReferencedChoice, TheRegisterIsTheSecondFieldAndReadersAreConditionBranches) {
  EditingFixture f;
  // Readers of 1500 are K, L, V and O, but O reads R15000, and L is a link node.
  TinyChart c(f.nodes(),
              "Q=228:2,1500,どっち？,1\\n0\\n右\\nA\\f2\\n0\\n左\\nB "
              "K=229:1,R1500＝1\\nA L=229:1,R1500＝2\\nB/link V=229:1,R1500＝2\\nB/invalid "
              "O=229:1,R15000＝1\\nA U=228:1,1501,別,1\\n0\\n上\\nA");
  // The register is the second comma field of the parameters, so "2,1500,…" gives 1500.
  EXPECT_EQ(choiceRegister(c["Q"].command->params.view()), 1500);
  // L is left out even though its condition names R1500, while V is kept although it is invalid; O
  // is left out because R15000 is another register.
  EXPECT_EQ(branchesReading(f.nodes(), 1500), (std::vector<UxChartNode*>{&c["K"], &c["V"]}));
  EXPECT_TRUE(isReferencedChoice(c["Q"], f.nodes()));
  EXPECT_FALSE(isReferencedChoice(c["U"], f.nodes()));
  EXPECT_FALSE(isReferencedChoice(c["K"], f.nodes()));  // not a choice

  // A refused deletion also points the user to the node menu's search for referring nodes. An
  // invalidation only gets a caution.
  EXPECT_EQ(
      utf8(referencedChoiceReport(c["Q"], ChoiceRefusal::Deleting, false)),
      "Q0 : どっち？\nは、結果が参照されているため削除することが出来ません。\n参照先が必要な場合は、"
      "ノードの右クリックメニューから、「参照先ノードの検出」を実行して下さい。");
  EXPECT_EQ(utf8(referencedChoiceReport(c["Q"], ChoiceRefusal::Invalidating, true)),
            "Q0 : どっち？\nは、結果が参照されています。無効にする場合はご注意下さい。");
}

TEST(ReferencedChoice, FindingReadersListsThemOrSaysThereAreNone) {
  EditingFixture f;
  TinyChart c(f.nodes(),
              "Q=228:1,1500,問,1\\n0\\n答\\nA K=229:1,R1500＝1\\nA "
              "U=228:1,1501,別,1\\n0\\n上\\nA");
  EXPECT_EQ(findReferringBranches(c["Q"], f.nodes(), f.view, f.prompter),
            std::vector<UxChartNode*>{&c["K"]});
  // The list shows the choice first, then each branch that reads it.
  EXPECT_EQ(f.view.listed, (std::vector<UxChartNode*>{&c["Q"], &c["K"]}));

  // The answer to the information box is scripted before the call that shows it.
  f.prompter.acceptInformation(true);
  EXPECT_TRUE(findReferringBranches(c["U"], f.nodes(), f.view, f.prompter).empty());
  EXPECT_EQ(f.lastPrompt(), "この選択肢を参照している条件分岐ノードはありません。");
  // With the node list window open its list is emptied instead.
  f.view.listOpen = true;
  // The prompt count is taken here so the next call can be shown to ask nothing.
  const size_t boxes = f.prompter.asked().size();
  findReferringBranches(c["U"], f.nodes(), f.view, f.prompter);
  EXPECT_EQ(f.prompter.asked().size(), boxes);
  EXPECT_TRUE(f.view.listed.empty());
}

}  // namespace

}  // namespace yumetsu
