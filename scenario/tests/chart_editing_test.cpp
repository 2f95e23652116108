// The chart editing operations: names, connecting, deleting,
// invalidating, aligning, creating commands, and finding nodes by caption.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/native_path.h"
#include "core/testing/fake_clock.h"
#include "core/testing/temp_dir.h"
#include "scenario/caption_index.h"
#include "scenario/chart_align.h"
#include "scenario/chart_connect.h"
#include "scenario/chart_delete.h"
#include "scenario/command_creation.h"
#include "scenario/command_record.h"
#include "scenario/edit_history.h"
#include "scenario/jump_targets.h"
#include "scenario/loomer_project.h"
#include "scenario/node_validity.h"
#include "scenario/scene_name_rules.h"
#include "scenario/tests/editing_fixture.h"

namespace yumetsu {

namespace {

// --- scene names ----------------------------------------------------------------------------

TEST(SceneNames, NamesThatCannotNameAFileAreRefused) {
  // Each case pairs a UTF-8 name, converted to CP932 before the check, with whether
  // sceneNameProblem should return a message for it.
  struct Case {
    const char* name;  // UTF-8
    bool refused;
  };
  const Case cases[] = {
      {"序章", false}, {"title", false}, {"終了", false}, {"表", false},
      {"ソ", false},  // trail bytes 0x5C: no backslash
      {"a.b", false},  {"...", false},   {"a\\b", true},  {"a/b", true},
      {"c:", true},    {"a*", true},     {"a?", true},    {"\"a\"", true},
      {"<a>", true},   {"a|b", true},    {"a\tb", true},  {"a\nb", true},
      {".", true},     {"..", true},
  };
  // Only whether a message exists is compared here; streaming the name makes a failing case show
  // which one it was.
  for (const Case& c : cases)
    EXPECT_EQ(sceneNameProblem(FCString(toCp932(c.name))).has_value(), c.refused) << c.name;
  // The full message text is checked once, for a name holding a slash, after it is converted back
  // to UTF-8 for the comparison.
  EXPECT_EQ(
      utf8(*sceneNameProblem(FCString(toCp932("夜/朝")))),
      "シーン名に使えない文字が含まれています。\n⊆B⊇夜/朝⊆N⊇\nシーン名はシナリオファイルの名前になるため、"
      "\\ / : * ? \" < > | と制御文字は使えません。");
}

TEST(SceneNames, EveryFaultOfAFileNameIsNamed) {
  // Bytes as stored: a damaged or hand-made project may hold any caption.
  const std::string longest(251, 'n');  // + ".rld": 255 bytes, the longest file name
  // Unlike longest, this name is built from multibyte characters; the table below still expects it
  // to be refused as too long.
  std::string kana;
  for (int i = 0; i < 84; ++i) kana += toCp932("あ");  // 252 bytes of UTF-8
  struct Case {
    std::string name;
    // An empty optional means the name must be accepted; otherwise it holds the one fault
    // expected.
    std::optional<SceneNameFault> fault;
  };
  const Case cases[] = {
      {"", SceneNameFault::Empty},
      {"a:b", SceneNameFault::BadCharacter},
      {"..", SceneNameFault::Dots},
      {toCp932("テ") + "\x81", SceneNameFault::NotCp932},  // a lone lead byte at the end
      {"\x81\x20", SceneNameFault::NotCp932},              // a lead byte before no trail byte
      {"a\xA0", SceneNameFault::NotCp932},                 // a byte no character is
      {longest, std::nullopt},
      {longest + "n", SceneNameFault::TooLong},
      {kana, SceneNameFault::TooLong},
      {toCp932("表"), std::nullopt},
  };
  for (const Case& c : cases) {
    // Attaches the raw bytes of the name to every failure inside this loop body.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sceneNameFault(FCString(c.name)), c.fault);
    // isSceneFileName must agree with sceneNameFault: true exactly when no fault is reported.
    EXPECT_EQ(isSceneFileName(FCString(c.name)), !c.fault);
    // The dialog says why for every fault but the empty name, which it leaves to its caller.
    EXPECT_EQ(sceneNameProblem(FCString(c.name)).has_value(),
              c.fault && *c.fault != SceneNameFault::Empty);
  }
}

// --- connecting -----------------------------------------------------------------------------

TEST(Connect, ChecksTheChartWhenTheProjectAsksForIt) {
  EditingFixture f;
  // The chart text names each node with its kind or code after '=' and lists arrows as X>Y; here A
  // and B start unconnected.
  TinyChart c(f.nodes(), "S=start A=13 B=13 S>A");
  // A precondition: the check only runs on connect while this bit is set.
  ASSERT_TRUE(f.session.settings().optionBits & kOptionCheckOnConnect);  // on by default
  EXPECT_TRUE(connectNodes(f.context, c["A"], &c["B"]));
  EXPECT_TRUE(c["A"].isConnectedTo(&c["B"]));
  // B leads nowhere, so the check run by the connect puts a note on it, and the change costs one
  // redraw and marks the session modified.
  EXPECT_EQ(utf8(c["B"].noteText()), "どこにも繋がっていません");
  EXPECT_EQ(f.view.redraws, 1);
  EXPECT_TRUE(f.session.modified());
  // Already connected, or to nothing: no change, no check.
  EXPECT_FALSE(connectNodes(f.context, c["A"], &c["B"]));
  EXPECT_FALSE(connectNodes(f.context, c["A"], nullptr));
  // The redraw count is still 1, so neither refused call redrew or ran the check.
  EXPECT_EQ(f.view.redraws, 1);

  // With the option cleared, the note and warning left on B are reset so that the next connect can
  // be seen to add none.
  f.session.settings().optionBits &= ~kOptionCheckOnConnect;
  c["B"].setNoteText(FCString());
  c["B"].flags &= ~kFlagWarning;
  EXPECT_TRUE(connectNodes(f.context, c["B"], &c["A"]));
  // With the check off, a successful connect leaves the redraw count unchanged.
  EXPECT_EQ(f.view.redraws, 1);
  // Without MULTI-LINK the earlier output goes.
  EXPECT_TRUE(connectNodes(f.context, c["B"], &c["S"]));
  EXPECT_FALSE(c["B"].isConnectedTo(&c["A"]));
}

TEST(Connect, InsertBeforeTakesOverTheIncomingConnections) {
  EditingFixture f;
  TinyChart c(f.nodes(), "S=start A=13 B=228/multi N=13 X=13 S>A B>A B>X");
  // Every arrow coming into A, from S and from B, moves to N, and N is then joined to A.
  EXPECT_TRUE(insertBefore(f.context, c["A"], c["N"]));
  EXPECT_TRUE(c["S"].isConnectedTo(&c["N"]));
  EXPECT_TRUE(c["B"].isConnectedTo(&c["N"]));
  EXPECT_TRUE(c["B"].isConnectedTo(&c["X"]));  // MULTI-LINK keeps its other output
  EXPECT_TRUE(c["N"].isConnectedTo(&c["A"]));
  // A's only input is now the arrow from N.
  EXPECT_EQ(c["A"].iNode.count(), 1);
  EXPECT_FALSE(insertBefore(f.context, c["S"], c["X"]));  // never before a start node
}

// A test double for the dialog: it keeps a copy of the rows it was given, then lets the choose
// callback edit the rows and flags; with no callback it returns false, as a dialog that picked
// nothing.
class ScriptedLinkChoice : public LinkChoiceDialog {
public:
  std::function<void(std::vector<LinkChoiceRow>&, bool&, bool&)> choose;
  std::vector<LinkChoiceRow> shown;
  bool run(std::vector<LinkChoiceRow>& rows, bool& in, bool& out) override {
    // The copy is taken before choose edits the rows, so the test sees them as they were offered.
    shown = rows;
    if (!choose) return false;
    choose(rows, in, out);
    return true;
  }
};

TEST(Connect, TheLinkChoiceDialogRemovesTheCheckedRowsOfTheListedDirections) {
  EditingFixture f;
  // B is MULTI-LINK, with one input from A and outputs to C and D.
  TinyChart c(f.nodes(), "A=13/cap=甲 B=13/multi/cap=乙 C=13/cap=丙 D=13/cap=丁 A>B B>C B>D");
  ScriptedLinkChoice dialog;
  dialog.choose = [](std::vector<LinkChoiceRow>& rows, bool& in, bool& out) {
    EXPECT_FALSE(in);
    EXPECT_TRUE(out);
    for (LinkChoiceRow& row : rows) row.checked = true;  // the incoming row is not listed
    rows[1].checked = false;                             // keep →丙
  };
  ASSERT_TRUE(chooseLinksToRemove(f.context, c["B"], kLinkOutgoing, dialog));
  // One incoming row and two outgoing rows are shown. A→B survives though its row was checked,
  // because only the outgoing direction was asked for.
  ASSERT_EQ(dialog.shown.size(), 3u);
  EXPECT_EQ(utf8(dialog.shown[0].direction), "IN→");
  EXPECT_EQ(utf8(dialog.shown[0].name), "甲");
  EXPECT_EQ(utf8(dialog.shown[2].direction), "→OUT");
  EXPECT_EQ(utf8(dialog.shown[2].name), "丁");
  EXPECT_TRUE(c["A"].isConnectedTo(&c["B"]));
  EXPECT_TRUE(c["B"].isConnectedTo(&c["C"]));
  EXPECT_FALSE(c["B"].isConnectedTo(&c["D"]));
  // D loses its only input, so the removal unlinks the arrow at both ends.
  EXPECT_TRUE(c["D"].iNode.empty());
}

// --- deleting -------------------------------------------------------------------------------

const char kChoiceChart[] =
    "S=start Q=228:1,1500,どっち？,1\\n0\\n右\\nA K=229:1,R1500＝1\\nA W=13 S>Q";

TEST(Delete, TheStartNodeAndAReferencedChoiceAreRefused) {
  EditingFixture f;
  f.prompter.acceptInformation(true);
  TinyChart c(f.nodes(), kChoiceChart);
  // Kept so the test can show that the refused deletes remove nothing.
  const size_t before = f.nodes().size();
  EXPECT_FALSE(deleteNode(f.context, c["S"]));
  // The refusal for the start node is reported on the view, against that node.
  EXPECT_EQ(f.view.infoNode, &c["S"]);
  EXPECT_EQ(f.view.info, "開始ノードを削除することはできません");
  // Q is refused because K, a condition node, reads its result.
  EXPECT_FALSE(deleteNode(f.context, c["Q"]));
  EXPECT_EQ(
      f.lastPrompt(),
      "Q0 : どっち？\nは、結果が参照されているため削除することが出来ません。\n参照先が必要な場合は、"
      "ノードの右クリックメニューから、「参照先ノードの検出」を実行して下さい。");
  EXPECT_EQ(f.view.listsShown, 0);  // deleting reports without listing
  // A selected node is for the selection operations.
  c["W"].kind |= kNodeSelected;
  EXPECT_FALSE(deleteNode(f.context, c["W"]));
  EXPECT_EQ(f.nodes().size(), before);
  EXPECT_FALSE(f.session.modified());

  // Once no condition reads the choice it can go, with its arrow.
  f.view.setCurrentNode(&c["Q"]);
  ASSERT_TRUE(deleteNode(f.context, c["K"]));
  ASSERT_TRUE(deleteNode(f.context, c["Q"]));
  // Three nodes go: K, Q and the arrow S>Q, which is itself a node in the list.
  EXPECT_EQ(f.nodes().size(), before - 3);
  EXPECT_EQ(f.view.currentNode(), nullptr);
  EXPECT_TRUE(c["S"].oNode.empty());
  EXPECT_TRUE(f.session.modified());
}

TEST(Delete, SnapshotsAreTakenBeforeDeletingAndUnlinking) {
  EditingFixture f;
  TempDir dir;
  f.session.settings().setLocation(*fromNativeFolder(dir.path().string() + "/"), FCString("g"));
  FakeClock clock;
  EditHistory history(f.session, f.prompter, clock);
  history.reset();
  // Passing the history makes the operations record a snapshot before they change the chart.
  ChartEditContext context(f.session, f.prompter, f.view, &history);
  TinyChart c(f.nodes(), "S=start A=13/cap=雨 B=13 C=13 D=13 S>A>B>C>D");

  ASSERT_TRUE(deleteNode(context, c["A"]));
  ASSERT_EQ(history.items().size(), 1u);
  // The label joins the deleted node's caption with a fixed suffix.
  EXPECT_EQ(utf8(history.items()[0].label), "雨削除前");

  f.view.select(c["B"]);
  f.view.select(c["C"]);
  // The scripted Yes answers the confirmation that unlinking asks for.
  f.prompter.script({kAnswerYes});
  EXPECT_TRUE(unlinkSelection(context));
  EXPECT_EQ(utf8(history.items()[1].label), "リンク解除前");
  // Unlinking the selected B and C also cuts the arrow C>D, which leads out of the selection.
  EXPECT_TRUE(c["B"].iNode.empty() && c["B"].oNode.empty() && c["D"].iNode.empty());

  // The snapshot before the delete holds the node again.
  ASSERT_TRUE(history.restore(history.items()[0].slot));
  EXPECT_NE(context.findNodeByCaption(FCString(toCp932("雨"))), nullptr);
  EXPECT_EQ(f.view.shownChart(), &f.root());
}

TEST(Delete, TheSelectionKeepsItsStartNodeAndReferencedChoices) {
  EditingFixture f;
  f.prompter.acceptInformation(true);
  TinyChart c(f.nodes(), std::string(kChoiceChart) + " X=13 S>Q>X>W");
  for (const char* name : {"S", "Q", "X", "W"}) f.view.select(c[name]);
  // Answering No cancels: nothing is deleted and the selection is left intact.
  f.prompter.script({kAnswerNo});
  EXPECT_EQ(deleteSelection(f.context), 0);
  EXPECT_EQ(f.view.selection().size(), 4u);

  f.prompter.script({kAnswerYes});
  // With Yes, only X and W go; S and Q stay in place and are deselected.
  EXPECT_EQ(deleteSelection(f.context), 2);
  EXPECT_EQ(
      f.prompter.asked()[1].text,
      toCp932(
          "選択されているノードをすべて⊆0xFF0000⊇削除⊆-1⊇しようとしています。\n\n削除してもよろしいですか？"));
  EXPECT_TRUE(f.view.selection().empty());
  EXPECT_FALSE(c["S"].has(kNodeSelected));
  EXPECT_FALSE(c["Q"].has(kNodeSelected));
  EXPECT_EQ(c["S"].parent, &c.chart());
  EXPECT_TRUE(c["Q"].oNode.empty());  // its arrow to X went with X
  // Q is still registered with the manager under its id.
  EXPECT_EQ(f.nodes().findNode(c["Q"].nodeId), &c["Q"]);
}

// --- invalidating ---------------------------------------------------------------------------

TEST(Validity, InvalidatingASceneBetweenTwoScenes) {
  EditingFixture f;
  TinyChart c(f.nodes(), "S=start S1=scene S2=scene S3=scene S>S1>S2>S3", TinyChart::Kind::Scenes);
  std::vector<UxChartNode*> rewritten;
  // The hook records each scene whose file has to be rewritten.
  f.context.hooks.rewriteScene = [&](UxChartNode& scene) { rewritten.push_back(&scene); };
  ASSERT_TRUE(invalidateNode(f.context, c["S2"]));
  EXPECT_TRUE(c["S2"].has(kNodeInvalid));
  // The bypass name is the caption of S2's only follower, S3, and the node's display text shows
  // that name.
  EXPECT_EQ(c["S2"].bypassName, "S3");
  EXPECT_EQ(utf8(c["S2"].displayText()), "S3");
  EXPECT_EQ(rewritten, std::vector<UxChartNode*>{&c["S2"]});
  // Validating clears the bypass and rewrites the scene again, which brings the count to 2.
  ASSERT_TRUE(validateNode(f.context, c["S2"]));
  EXPECT_TRUE(c["S2"].bypassName.empty());
  EXPECT_EQ(rewritten.size(), 2u);
  EXPECT_FALSE(validateNode(f.context, c["S2"]));  // not invalid: nothing
  EXPECT_EQ(rewritten.size(), 2u);

  // The start scene and a scene leading nowhere stay as they are.
  EXPECT_FALSE(invalidateNode(f.context, c["S"]));
  EXPECT_EQ(f.view.info, "開始ノードを無効化することはできません。");
  // S3 has no follower, so there is nothing to bypass to.
  EXPECT_FALSE(invalidateNode(f.context, c["S3"]));
  EXPECT_FALSE(c["S3"].has(kNodeInvalid));
}

TEST(Validity, ASceneWithSeveralFollowersTakesTheOneTheUserPicks) {
  EditingFixture f;
  TinyChart c(f.nodes(), "S=start A=scene/multi B=scene C=scene S>A A>B A>C",
              TinyChart::Kind::Scenes);
  // With two followers and no choice set on the view, the call fails after offering B and C in
  // arrow order.
  EXPECT_FALSE(invalidateNode(f.context, c["A"]));  // nothing picked
  EXPECT_EQ(f.view.offered, (std::vector<UxChartNode*>{&c["B"], &c["C"]}));
  // The view now answers with C, and C becomes the bypass.
  f.view.choice = &c["C"];
  EXPECT_TRUE(invalidateNode(f.context, c["A"]));
  EXPECT_EQ(c["A"].bypassName, "C");
}

TEST(Validity, AReferencedChoiceIsNotInvalidatedAndItsReadersAreListed) {
  EditingFixture f;
  f.prompter.acceptInformation(true);
  TinyChart c(f.nodes(), kChoiceChart);
  int rewritten = 0;
  // Every rewrite must be of the chart that holds these nodes.
  f.context.hooks.rewriteScene = [&](UxChartNode& scene) {
    EXPECT_EQ(&scene, &c.chart());
    ++rewritten;
  };
  EXPECT_FALSE(invalidateNode(f.context, c["Q"]));
  EXPECT_EQ(f.lastPrompt(),
            "Q0 : どっち？\nは、結果が参照されています。無効にする場合はご注意下さい。");
  // The refusal lists the choice and then each node that reads it.
  EXPECT_EQ(f.view.listed, (std::vector<UxChartNode*>{&c["Q"], &c["K"]}));
  EXPECT_TRUE(invalidateNode(f.context, c["W"]));
  EXPECT_EQ(rewritten, 1);

  for (const char* name : {"Q", "W", "S"}) f.view.select(c[name]);
  EXPECT_EQ(validateSelection(f.context), 1);
  EXPECT_FALSE(c["W"].has(kNodeInvalid));
  // S is refused as the start node and Q as a referenced choice, so only W is counted.
  EXPECT_EQ(invalidateSelection(f.context), 1);  // W only
  // The two selection calls together redraw twice.
  EXPECT_EQ(f.view.redraws, 2);
}

// --- aligning -------------------------------------------------------------------------------

TEST(Align, EveryMode) {
  struct Case {
    AlignMode mode;
    std::vector<std::pair<int32_t, int32_t>> expected;  // left, top of A, B, C
  };
  // Nodes are 96 x 48; B is the rectangle (0, 10) to (400 + 96, 200 + 48).
  const Case cases[] = {
      {AlignMode::Top, {{0, 10}, {400, 10}, {100, 10}}},
      {AlignMode::Bottom, {{0, 200}, {400, 200}, {100, 200}}},
      {AlignMode::Left, {{0, 10}, {0, 200}, {0, 50}}},
      {AlignMode::Right, {{400, 10}, {400, 200}, {400, 50}}},
      // Sorted by left: A, C, B at 0 + i * (496 - 96) / 2.
      {AlignMode::HorizontalSpacing, {{0, 10}, {400, 200}, {200, 50}}},
      // Sorted by top: A, C, B at 10 + i * (238 - 48) / 2.
      {AlignMode::VerticalSpacing, {{0, 10}, {400, 200}, {100, 105}}},
  };
  for (const Case& k : cases) {
    // A fresh fixture for each mode keeps the moves of one case from carrying into the next.
    EditingFixture f;
    TinyChart c(f.nodes(), "A=13 B=13 C=13 A>B");
    // moveBy takes offsets, so subtracting the current corner puts A at (0, 10), B at (400, 200)
    // and C at (100, 50).
    c["A"].moveBy(0 - c["A"].rect.left, 10 - c["A"].rect.top);
    c["B"].moveBy(400 - c["B"].rect.left, 200 - c["B"].rect.top);
    c["C"].moveBy(100 - c["C"].rect.left, 50 - c["C"].rect.top);
    for (const char* name : {"A", "B", "C"}) f.view.select(c[name]);
    // In VerticalSpacing the nodes sort by top as A (10), C (50), B (200); the span is 10 to 248,
    // less a height of 48, which leaves 190. That gives a step of 95, so C moves to 105 while the
    // ends stay put.
    alignSelection(f.context, k.mode);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(c[names[i]].rect.left, k.expected[i].first) << static_cast<int>(k.mode) << names[i];
      EXPECT_EQ(c[names[i]].rect.top, k.expected[i].second) << static_cast<int>(k.mode) << names[i];
    }
    // The arrow follows its ends.
    UxChartNode& arrow = *c["A"].oNode.first();
    const FCRect placed = arrow.rect;
    arrow.updateArrowGeometry();
    EXPECT_EQ(arrow.rect, placed);
  }
}

TEST(Align, SpacingNeedsThreeNodes) {
  EditingFixture f;
  TinyChart c(f.nodes(), "A=13 B=13");
  c["B"].moveBy(500, 300);
  f.view.select(c["A"]);
  f.view.select(c["B"]);
  const FCRect a = c["A"].rect, b = c["B"].rect;
  // With only two nodes both spacing modes report 0, move nothing and leave the session
  // unmodified.
  EXPECT_EQ(alignSelection(f.context, AlignMode::HorizontalSpacing), 0);
  EXPECT_EQ(alignSelection(f.context, AlignMode::VerticalSpacing), 0);
  EXPECT_EQ(c["A"].rect, a);
  EXPECT_EQ(c["B"].rect, b);
  EXPECT_FALSE(f.session.modified());
}

// --- creating commands and their jump targets -----------------------------------------------

TEST(Commands, AJumpingCommandIsCheckedWhenCreated) {
  EditingFixture f;
  // X is joined only to A; B is a scene in the chart that X does not connect to.
  TinyChart scenes(f.nodes(), "S=start X=scene/multi A=scene B=scene S>X X>A",
                   TinyChart::Kind::Scenes);
  // Command nodes are created inside the chart that is shown, here X's chart.
  f.view.showChart(&scenes["X"]);
  struct Case {
    int32_t code;
    const char* params;  // UTF-8
    bool warned;
  };
  const Case cases[] = {
      {228, "1,1500,q,1\n0\na\nA", false},
      {228, "2,1500,q,1\n0\na\nA\f2\n0\nb\nB", true},
      {228, "1,1500,q,7,1\n0\na\nA", false},  // layout version 0: "7" is no option flag
      {229, "2,R1500＝1\nA\fR1500＝2\nA", false},
      {229, "1,R1500＝1\nAB", true},  // names are compared whole
      {232, "0,A,-1,B,1, A", false},  // "-1" slots are unused; blanks skipped
      {232, "0,A,1,終了", true},      // "終了" is not connected here
      {13, "100", false},             // not a jumping command
  };
  // Each command's jump targets are checked against the scenes X connects to; only A is one, so
  // cases naming B, AB or 終了 get the warning.
  for (const Case& k : cases) {
    UxChartNode* node =
        createCommandNode(f.context, FCPoint(10, 10), k.code, FCString(toCp932(k.params)));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ((node->flags & kFlagWarning) != 0, k.warned) << k.params;
    if (k.warned) {
      // The warned node also carries a fixed note explaining why.
      EXPECT_EQ(utf8(node->noteText()), "飛び先に指定されたシーンが\n繋がれていません");
    }
  }
  // Only in a command chart.
  f.view.showChart(&f.root());
  // Creation returns null while the root chart is shown.
  EXPECT_EQ(createCommandNode(f.context, FCPoint(10, 10), 13, FCString("1")), nullptr);
}

TEST(Commands, JumpTargetsOfEachCommand) {
  UxKorvanEditData record;
  // Fills the one record with the code, parameters and layout version, then returns the targets as
  // plain strings.
  auto targets = [&](int32_t code, const char* params, int version = 0) {
    record.fill(code, -1, FCString(params), FCString(), 0, version);
    std::vector<std::string> out;
    for (const FCString& target : jumpTargets(record)) out.push_back(target.str());
    return out;
  };
  using Targets = std::vector<std::string>;
  EXPECT_EQ(targets(17, "next,*,0"), Targets{"next"});
  // With version 1, the fields before the choices are read in the newer layout.
  EXPECT_EQ(targets(228, "2,1500,q,5,1\n0\na\nX\f2\n0\nb\nY", 1), (Targets{"X", "Y"}));
  EXPECT_EQ(targets(228, "1,1500,q,\f\f1\n0\na\nX\f2\n0\nb\nY"), Targets{"X"});  // count 1
  EXPECT_EQ(targets(229, "1,c\nX\fd\nY"), Targets{"X"});
  // A -1 or empty slot is skipped, which leaves X and Y.
  EXPECT_EQ(targets(232, "0,X,-1,-1,\t2,,Y,-1,-1,-1,-1,-1,-1"), (Targets{"X", "Y"}));
  EXPECT_TRUE(targets(13, "100").empty());
}

// --- finding nodes by caption ---------------------------------------------------------------

TEST(CaptionIndex, FindsTheNodeTheSearchFromTheRootFinds) {
  EditingFixture f;
  TinyChart one(f.nodes(), "A=13/cap=雨 B=13/cap=雪 L=13/link/cap=霧");
  TinyChart two(f.nodes(), "A=13/cap=雪 F=13/cap=霧");
  UxChartNode* rain = f.root().createChild(0, 0, NODE_SCENE);
  rain->caption = FCString(toCp932("雨"));
  // The mask passed to the tree search combines the scene and command kinds with kNodeLink moved
  // into the upper 16 bits.
  const uint32_t mask = (uint32_t{kNodeLink} << 16) | NODE_SCENE | NODE_COMMAND;
  for (const char* caption : {"雨", "雪", "霧", "場面", "開始", "無い"}) {
    const FCString text(toCp932(caption));
    // The index must give the same node as the tree search, for captions that are unique, shared
    // and absent alike.
    EXPECT_EQ(f.context.findNodeByCaption(text), f.root().findByCaption(mask, text)) << caption;
  }
  // 霧 resolves to F in the second chart, though the link node L in the first chart has the same
  // caption.
  EXPECT_EQ(f.context.findNodeByCaption(FCString(toCp932("霧"))), &two["F"]);

  // Renamed and deleted nodes are no longer found; nodes the operations add are.
  one["A"].caption = FCString("other");
  // Once A is renamed, the root scene is the only holder of 雨.
  EXPECT_EQ(f.context.findNodeByCaption(FCString(toCp932("雨"))), rain);
  f.root().deleteChild(rain);
  EXPECT_EQ(f.context.findNodeByCaption(FCString(toCp932("雨"))), nullptr);
  f.view.showChart(&one.chart());
  UxChartNode* made = createCommandNode(f.context, FCPoint(0, 0), 13, FCString("1"));
  made->caption = FCString("new");
  // A node made here is added to the index explicitly before it can be found.
  f.context.captions().add(*made);
  EXPECT_EQ(f.context.findNodeByCaption(FCString("new")), made);
  // A node hidden under a parent not marked as having children is not found.
  two.chart().kind &= ~kNodeHasChildren;
  EXPECT_EQ(f.context.findNodeByCaption(FCString(toCp932("霧"))), nullptr);
}

TEST(CaptionIndex, ManyHoldersOfACaptionGiveTheFirstInTheTree) {
  EditingFixture f;
  TinyChart one(f.nodes(), "A=13");
  TinyChart two(f.nodes(), "B=13");
  // Two hundred command nodes are added directly to the charts, the second chart first, all
  // sharing one caption with A.
  for (int i = 0; i < 100; ++i) two.chart().createCommandChild(0, 0, 13, FCString("1"));
  for (int i = 0; i < 100; ++i) one.chart().createCommandChild(0, 0, 13, FCString("1"));
  // The index is rebuilt so it sees nodes added outside the editing operations.
  f.context.captions().invalidate();
  EXPECT_EQ(f.context.findNodeByCaption(one["A"].caption), &one["A"]);
}

}  // namespace

}  // namespace yumetsu
