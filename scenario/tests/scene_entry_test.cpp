/*
 * Tests entering and leaving a scene's command chart. On first entry, enterCommandChart fills an
 * empty chart with a start node and one scene-move command per outgoing scene connection; it may
 * first ask about a frame control, and it gives the title scene a template instead. It refuses the
 * end scene, and entering a link enters the link's source. Re-entering a chart syncs its existing
 * moves with the scene's connections. leaveCommandChart asks before leaving a chart that loops;
 * otherwise it calls the writer hook.
 */
#include "scenario/scene_entry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/native_path.h"
#include "core/testing/temp_dir.h"
#include "scenario/chart_walk.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/rld_conversion.h"
#include "scenario/tests/editing_fixture.h"
#include "scenario/tests/message_group_fixture.h"

namespace yumetsu {

namespace {

// The scene chart "S=start T1 T2 …" with scene X leading to the scenes listed.
struct SceneChart {
  // Declared before c on purpose: members are built in declaration order, and c's constructor
  // reads f.nodes().
  EditingFixture f;
  TinyChart c;
  // The text names nodes as name=kind with "/" options and connects them with ">", which may chain
  // as in S>X>T1.
  explicit SceneChart(const char* text) : c(f.nodes(), text, TinyChart::Kind::Scenes) {}
};

// The chain of first outgoing connections from node: captions (UTF-8) joined by " > ".
std::string chainFrom(UxChartNode* node) {
  std::string out;
  // The guard stops the walk after 20 captions, so a looping chain cannot hang the test.
  for (int guard = 0; node != nullptr && guard < 20; ++guard) {
    // The separator goes only between captions, giving for example "開始 > シーン移動".
    out += (out.empty() ? "" : " > ") + utf8(node->caption);
    node = walkStep(*node, WalkDirection::Forward);
  }
  return out;
}

// Only direct children that are boxes are kept, in subList order; the tests index them as start
// node first, then the commands made.
std::vector<UxChartNode*> boxes(const UxChartNode& chart) {
  std::vector<UxChartNode*> out;
  for (UxChartNode* child : chart.subList)
    if (child->isBox()) out.push_back(child);
  return out;
}

TEST(SceneEntry, AnEmptyChartGetsItsStartNodeAndAMovePerConnectedScene) {
  SceneChart s("S=start X=scene/multi T1=scene T2=scene S>X X>T1 X>T2");
  // Answering No to the message-window question leaves just the start node and the two moves.
  s.f.prompter.script({kAnswerNo});
  UxChartNode& x = s.c["X"];
  // For an ordinary scene the chart entered is the scene itself.
  ASSERT_EQ(enterCommandChart(s.f.context, x, false), &x);
  EXPECT_EQ(
      s.f.lastPrompt(),
      "初めてこのシナリオの編集が実行されました。\nメッセージウィンドウを表示するコマンドを挿入しますか？");
  const std::vector<UxChartNode*> made = boxes(x);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_TRUE(made[0]->has(kNodeStart));
  for (int i : {1, 2}) {
    const UxKorvanEditData& move = *made[i]->command;
    EXPECT_EQ(move.code, 17);
    EXPECT_EQ(move.id, -1);
    EXPECT_EQ(move.aux, 2);
    EXPECT_EQ(move.layoutVersion(), 2);
    EXPECT_EQ(utf8(made[i]->caption), "シーン移動");
    // Both moves get the same position: left 248 (96 + 152), top 16.
    EXPECT_EQ(made[i]->rect.left, 96 + 152);
    EXPECT_EQ(made[i]->rect.top, 16);
  }
  // The params take the form "target,*,0" and the explain text the form "target [ * ]".
  EXPECT_EQ(made[1]->command->params, "T1,*,0");
  EXPECT_EQ(made[2]->command->explain, "T2 [ * ]");
  // The start node ends up linked to the second move only.
  EXPECT_EQ(chainFrom(made[0]), "開始 > シーン移動");
  // Only the second move is reached from the start; the first has no incoming link at all.
  EXPECT_EQ(walkStep(*made[0], WalkDirection::Forward), made[2]);
  EXPECT_TRUE(made[1]->iNode.empty());
  // The view shows the chart with its start node selected.
  EXPECT_EQ(s.f.view.shownChart(), &x);
  EXPECT_EQ(s.f.view.selection(), std::vector<UxChartNode*>{made[0]});
  EXPECT_TRUE(s.f.session.modified());
}

TEST(SceneEntry, YesPutsAFrameControlInFrontOfTheMoves) {
  SceneChart s("S=start X=scene T1=scene S>X>T1");
  // Answering Yes puts a code 219 frame control between the start node and the move.
  s.f.prompter.script({kAnswerYes});
  enterCommandChart(s.f.context, s.c["X"], false);
  UxChartNode* start = chartStartNode(s.c["X"]);
  EXPECT_EQ(chainFrom(start), "開始 > フレーム制御 > シーン移動");
  const UxKorvanEditData& frame = *walkStep(*start, WalkDirection::Forward)->command;
  EXPECT_EQ(frame.code, 219);
  EXPECT_EQ(frame.params, "-1,300,1,1");
  EXPECT_EQ(frame.explain, " frame:on time:300 ctrl:on");
}

TEST(SceneEntry, QuietOrWithoutMovesNothingIsAsked) {
  SceneChart quiet("S=start X=scene T1=scene S>X>T1");
  // quiet = true asks nothing but still builds the start node and one move.
  enterCommandChart(quiet.f.context, quiet.c["X"], true);
  EXPECT_TRUE(quiet.f.prompter.asked().empty());
  EXPECT_EQ(boxes(quiet.c["X"]).size(), 2u);

  // With no outgoing scene there is no move to make, so only the start node appears and nothing is
  // asked.
  SceneChart alone("S=start X=scene S>X");
  enterCommandChart(alone.f.context, alone.c["X"], false);
  EXPECT_TRUE(alone.f.prompter.asked().empty());
  EXPECT_EQ(boxes(alone.c["X"]).size(), 1u);
}

TEST(SceneEntry, TheEndSceneIsRefusedAndALinkEntersItsSource) {
  // E, captioned 終了, is the end scene; L is a link whose caption names X.
  SceneChart s("S=start E=scene/cap=終了 X=scene L=scene/link/cap=X S>X");
  // A refusal returns nullptr, sets the info text, leaves E empty and shows no chart.
  EXPECT_EQ(enterCommandChart(s.f.context, s.c["E"], true), nullptr);
  EXPECT_EQ(
      s.f.view.info,
      "「終了」は、ゲームを終了させる特殊なノードとして取り扱われるため、中身を編集することができません。");
  EXPECT_TRUE(s.c["E"].subList.empty());
  EXPECT_EQ(s.f.view.shownChart(), nullptr);

  // Entering the link returns and shows X, while L itself stays empty.
  EXPECT_EQ(enterCommandChart(s.f.context, s.c["L"], true), &s.c["X"]);
  EXPECT_TRUE(s.c["L"].subList.empty());
  EXPECT_EQ(s.f.view.shownChart(), &s.c["X"]);
}

TEST(SceneEntry, SynchronisingAChartComparesTargetsWhole) {
  // X's chart already moves to T3 by a scene move and to T2 by a choice; a move to "T10"
  // does not cover T1, whose name it contains.
  SceneChart s("S=start X=scene/multi T1=scene T2=scene T3=scene S>X X>T1 X>T2 X>T3");
  UxChartNode& x = s.c["X"];
  // The chart is prepared by hand: start to a T3 move, an unlinked T10 move, and a code 228 choice
  // whose CP932 params name T2 and 終了. All three carry warnings before entry.
  UxChartNode* start = x.createStartChild();
  UxChartNode* toT10 = x.createCommandChild(16, 100, 17, FCString("T10,*,0"));
  UxChartNode* toT3 = x.createCommandChild(16, 200, 17, FCString("T3,*,0"));
  UxChartNode* choice = x.createCommandChild(
      16, 300, 228, FCString(toCp932("2,1500,q,1\n0\na\nT2\f2\n0\nb\n終了")), -1, {}, 0, 0);
  toT3->setWarning(FCString("w"));
  toT10->setWarning(FCString("w"));
  choice->setWarning(FCString("w"));
  start->connect(toT3);

  // Targets match only as whole names, so T10 does not cover T1. The T1 move is appended unlinked,
  // and the warning is cleared on each node that covers a connected scene.
  enterCommandChart(s.f.context, x, true);
  std::vector<std::string> moves;
  for (UxChartNode* node : boxes(x))
    if (node->commandCode() == 17) moves.push_back(node->command->params.str());
  // Only T1 was missing; the new move is linked from nothing.
  EXPECT_EQ(moves, (std::vector<std::string>{"T10,*,0", "T3,*,0", "T1,*,0"}));
  EXPECT_TRUE(boxes(x).back()->iNode.empty());
  EXPECT_FALSE(toT3->flags & kFlagWarning);    // it covers T3
  EXPECT_TRUE(toT10->flags & kFlagWarning);    // it covers nothing
  EXPECT_FALSE(choice->flags & kFlagWarning);  // T2 is connected; "終了" does not count
}

TEST(SceneEntry, TheTitleSceneGetsTheTitleTemplate) {
  for (bool picture : {false, true}) {
    SceneChart s("S=start X=scene/multi/cap=title E=scene/cap=終了 A=scene S>X X>E X>A");
    // Picture 299 exists only on the second pass; on the first pass the layout params carry
    // 2147483648 in its place.
    s.f.context.hooks.pictureExists = [&](int32_t id) { return picture && id == 299; };
    enterCommandChart(s.f.context, s.c["X"], false);
    // The title scene gets its template without a prompt, even with quiet = false.
    EXPECT_TRUE(s.f.prompter.asked().empty());
    UxChartNode* start = chartStartNode(s.c["X"]);
    UxChartNode* layout = walkStep(*start, WalkDirection::Forward);
    ASSERT_NE(layout, nullptr);
    UxChartNode* title = walkStep(*layout, WalkDirection::Forward);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(layout->commandCode(), 220);
    EXPECT_EQ(layout->rect.left, 144);
    EXPECT_EQ(layout->rect.top, 16);
    EXPECT_EQ(utf8(layout->command->params),
              std::string("1,700,500,-1.0-700,257,0.フェードイン;0;0;0;0;,0,-1,") +
                  (picture ? "299" : "2147483648") + ",0,0,0,0,0,0,0,0,16,-2,-1,1073741824,0.");
    EXPECT_EQ(utf8(layout->command->explain), "F/I 対象(1): -1");
    EXPECT_EQ(title->commandCode(), 232);
    EXPECT_EQ(title->rect.left, 144);
    EXPECT_EQ(title->rect.top, 80);
    // The choices lead to A, the non-end target, and to the end scene.
    EXPECT_EQ(utf8(title->command->explain), "最初から始める: A\nゲームを終了する: 終了");
    EXPECT_EQ(utf8(title->command->params), "1,A,2,終了,-1,-1,-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(boxes(s.c["X"]).size(), 3u);
  }
}

TEST(SceneEntry, TheTitlePictureIsLookedForInTheProject) {
  SceneChart s("S=start X=scene");
  TempDir dir;
  // The project folder is the temp dir, with game name "g".
  s.f.session.settings().setLocation(*fromNativeFolder(dir.path().string() + "/"), FCString("g"));
  EXPECT_FALSE(s.f.context.pictureExists(299));
  // The test writes the picture under game/res/g/ev/02/ with the file name 0299.ymg, the layout
  // this lookup finds.
  dir.write("game/res/g/ev/02/0299.ymg", "x");
  EXPECT_TRUE(s.f.context.pictureExists(299));
}

// The title template numbers its choices as the project's title layout does (1 and 2 when it
// cannot), and the title scene it makes never holds two blocks of one number once converted.
TEST(SceneEntry, TheTitleChoicesAreNumberedByTheTitleLayout) {
  // The layout hints name layer 2 with items 5 and 9, both with action 51; the template takes 5
  // and 9 as the choice numbers.
  const std::string hints =
      "hint.layer=2\nhint.item.0=5,最初から始める\nhint.item.1=9,ゲームを終了する\n"
      "layer.2.item.5.action=51\nlayer.2.item.9.action=51\n";
  struct Case {
    const char* what;
    std::string layout;  // UTF-8; empty: no file
    const char* params;
  } cases[] = {
      {"no title layout", "", "1,A,2,終了"},
      {"the layout's numbers", hints, "5,A,9,終了"},
      {"numbers that would reuse the selection block",
       "hint.layer=0\nhint.item.0=0,最初から始める\nhint.item.1=1,ゲームを終了する\n"
       "layer.0.item.0.action=51\nlayer.0.item.1.action=51\n",
       "1,A,2,終了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneChart s("S=start X=scene/multi/cap=title E=scene/cap=終了 A=scene S>X X>E X>A");
    TempDir dir;
    s.f.session.settings().setLocation(*fromNativeFolder(dir.path().string() + "/"), FCString("g"));
    // The layout file is written as SJIS at game/res/c/title.rnf; an empty layout means no file
    // exists.
    if (!c.layout.empty()) dir.write("game/res/c/title.rnf", sjis(c.layout));
    enterCommandChart(s.f.context, s.c["X"], true);
    const UxChartNode* title = boxes(s.c["X"]).back();
    ASSERT_EQ(title->commandCode(), 232);
    EXPECT_EQ(utf8(title->command->params), std::string(c.params) + ",-1,-1,-1,-1,-1,-1,-1,-1");

    CharacterFixture characters;
    RldConverter converter(characters.context());
    RldItems items;
    // convert returns nullptr when conversion succeeds.
    ASSERT_EQ(converter.convert(s.c["X"], items), nullptr);
    std::set<int32_t> blocks;
    for (const UxKorvanEditData* item : items) {
      if (item->code == CMD_BLOCK) {
        // A false second member means a block id was repeated.
        EXPECT_TRUE(blocks.insert(item->id).second) << item->id;
      }
    }
    // In the third case, items 0 and 1 would collide with the selection block, so the numbering
    // falls back to 1 and 2.
    EXPECT_EQ(blocks.size(), 3u);  // the selection and one per choice
  }
}

TEST(SceneEntry, LeavingAChartThatLoopsAsksFirst) {
  SceneChart s("S=start X=scene");
  UxChartNode& x = s.c["X"];
  enterCommandChart(s.f.context, x, true);
  UxChartNode* start = chartStartNode(x);
  // a and b are code 13 commands linked start > a > b > a, which forms the loop.
  UxChartNode* a = x.createCommandChild(16, 100, 13, FCString("100"));
  UxChartNode* b = x.createCommandChild(16, 200, 13, FCString("100"));
  start->connect(a);
  a->connect(b);
  b->connect(a);
  a->caption = FCString("A");

  // The first answer, No, keeps X shown and leave returns false; the second, Yes, leaves for the
  // root despite the loop.
  s.f.prompter.script({kAnswerNo, kAnswerYes});
  EXPECT_FALSE(leaveCommandChart(s.f.context));
  EXPECT_EQ(s.f.view.shownChart(), &x);
  EXPECT_EQ(
      s.f.lastPrompt(),
      "Xには循環があります。\nそのため、ゲームへの出力は行われませんでした。循環参照を修正して下さい。\n"
      "循環しているノードは、⊆0xAA00FF⊇A⊆-1⊇です。\n\nエラーを無視して上の階層に移動しますか？");
  EXPECT_TRUE(leaveCommandChart(s.f.context));
  EXPECT_EQ(s.f.view.shownChart(), &s.f.root());

  // Without a loop the writer's hook is used and nothing is asked.
  enterCommandChart(s.f.context, x, true);
  // Removing b's outgoing link breaks the loop.
  b->unlink(kLinkOutgoing);
  int written = 0;
  s.f.context.hooks.writeSceneOnLeave = [&](UxChartNode& scene) {
    EXPECT_EQ(&scene, &x);
    ++written;
    // The hook returns nullptr, and leaving still succeeds.
    return static_cast<UxChartNode*>(nullptr);
  };
  EXPECT_TRUE(leaveCommandChart(s.f.context));
  EXPECT_EQ(written, 1);
  // The count stays at the two earlier prompts, so leaving a chart with no loop asked nothing.
  EXPECT_EQ(s.f.prompter.asked().size(), 2u);
}

}  // namespace

}  // namespace yumetsu
