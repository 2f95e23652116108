/*
 * Tests the chart checks on small charts written in TinyChart's notation. Each NAME=... token
 * defines a node by code, an optional :value and marks such as /link, /invalid, /multi, /end or
 * /cap=, and "A>B>C" connects nodes in a chain. Covered are command matching, the pair check and
 * its walks, the isolation check, errorCheck's reset and reporting, loop detection with
 * self-clearing warnings, findPair, showEffectRange, showRoute, emphasiseSameKind and clearMarks.
 * Warnings are compared in UTF-8, and RecordingView counts redraws and records repaints and info
 * text.
 */
#include "scenario/chart_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/chart_highlights.h"
#include "scenario/chart_marks.h"
#include "scenario/chart_view_port.h"
#include "scenario/chart_walk.h"
#include "scenario/pair_finder.h"
#include "scenario/tests/recording_view.h"
#include "scenario/tests/tiny_chart.h"

namespace yumetsu {

namespace {

// The warning of node in UTF-8, "" without one.
std::string warningOf(const UxChartNode& node) {
  // A node without the warning flag counts as having no warning even if its note holds text, so
  // tests check the flag and the text together.
  if (!(node.flags & kFlagWarning)) return "";
  return cp932ToUtf8(node.noteText().view()).text;
}

// These are the expected warnings, compared byte for byte, so the embedded newline must sit
// exactly where the check puts it.
const char kNoStop[] = "対応する「再生停止」コマンドが\n接続されていません。";
const char kNoPlay[] = "対応する「再生」コマンドが\n接続されていません。";
const char kNoLeave[] = "対応する「レイアウト移動終了」コマンドが\n接続されていません。";
const char kNoEnter[] = "対応する「レイアウト移動」コマンドが\n接続されていません。";

// --- matching -------------------------------------------------------------------------------

TEST(CommandMatching, EntriesMatchByCodeAndTheirSpecialValues) {
  UxNodeManager manager;
  TinyChart c(manager,
              "M=78:1 E=78:2 S=78:4 F=78:32 N=78:0 X=78:0x21 L1=226/end L2=226 P=230:3 "
              "K=231:3 W=13 LK=230:3/link IV=230:3/invalid");
  struct Case {
    const char* node;
    WalkEntry entry;
    bool matches;
  };
  // Each case gives the expected result of commandMatches for the node against a walk entry (code,
  // value). X=78:0x21 matches values 51 and 219 but not 53. N=78:0 matches -1 and 0 but not 219. A
  // link node never matches, while an invalid one still does.
  const Case cases[] = {
      {"M", {78, 51}, true},   {"E", {78, 51}, false}, {"E", {78, 53}, true},
      {"S", {78, 55}, true},   {"F", {78, 219}, true}, {"N", {78, 219}, false},
      {"X", {78, 51}, true},   {"X", {78, 219}, true}, {"X", {78, 53}, false},
      {"N", {78, -1}, true},   {"N", {78, 0}, true},   {"L1", {226, 1}, true},
      {"L1", {226, 2}, false}, {"L2", {226, 2}, true}, {"L2", {226, 0}, true},
      {"L2", {226, -1}, true}, {"P", {230, 3}, true},  {"P", {230, 4}, false},
      {"K", {231, 3}, true},   {"K", {230, 3}, false}, {"W", {13, 99}, true},
      {"LK", {230, 3}, false}, {"IV", {230, 3}, true},
  };
  // The node and the entry are streamed so that a failing case names itself.
  for (const Case& k : cases)
    EXPECT_EQ(commandMatches(c[k.node], k.entry), k.matches)
        << k.node << " against (" << k.entry.code << ", " << k.entry.value << ")";
}

// --- pair check -----------------------------------------------------------------------------

struct PairCase {
  const char* what;
  const char* chart;
  // Only the nodes listed here are checked; other nodes in the chart may carry any warning.
  std::vector<std::pair<const char*, const char*>> warnings;  // node, warning ("" for none)
};

TEST(PairCheck, EveryPairRuleWithItsStops) {
  // Each case builds a fresh chart, runs pairCheck and compares the listed warnings. For example,
  // "P=230:1 S=231:2" warns both nodes because their channel values differ.
  const PairCase cases[] = {
      {"sound played and stopped", "P=230:1 W=13 S=231:1 P>W>S", {{"P", ""}, {"S", ""}}},
      {"sound never stopped", "P=230:1 W=13 P>W", {{"P", kNoStop}}},
      {"a second play on the channel stops the walk",
       "P=230:1 Q=230:1 S=231:1 P>Q>S",
       {{"P", kNoStop}, {"Q", ""}, {"S", ""}}},
      {"channels do not pair", "P=230:1 S=231:2 P>S", {{"P", kNoStop}, {"S", kNoPlay}}},
      {"a stop before the play stops the backward walk",
       "P=230:2 S1=231:2 S2=231:2 P>S1>S2",
       {{"P", ""}, {"S1", ""}, {"S2", kNoPlay}}},
      {"other channels are passed",
       "P=230:2 O=230:5 T=231:5 S=231:2 P>O>T>S",
       {{"P", ""}, {"O", ""}, {"T", ""}, {"S", ""}}},
      {"an invalid partner counts", "P=230:1 S=231:1/invalid P>S", {{"P", ""}}},
      {"a link node is no partner", "P=230:1 S=231:1/link P>S", {{"P", kNoStop}}},
      {"a loop finds nothing", "P=230:1 W=13 P>W>P", {{"P", kNoStop}}},
      {"layout move with its end", "E=226/end W=13 L=227 E>W>L", {{"E", ""}, {"L", ""}}},
      {"a layout stops both walks",
       "E=226/end X=220 L=227 E>X>L",
       {{"E", kNoLeave}, {"L", kNoEnter}}},
      {"another move stops the forward walk",
       "E=226/end F=226 L=227 E>F>L",
       {{"E", kNoLeave}, {"L", kNoEnter}}},
      {"a move without end is not checked, and stops the end's walk",
       "E=226 L=227 E>L",
       {{"E", ""}, {"L", kNoEnter}}},
      {"an end stops the backward walk",
       "E=226/end L1=227 L2=227 E>L1>L2",
       {{"L1", ""}, {"L2", kNoEnter}}},
      {"a fade-out is no partner for the pair check", "P=230:3 F=78:2 P>F", {{"P", kNoStop}}},
  };
  for (const PairCase& k : cases) {
    UxNodeManager manager;
    TinyChart c(manager, k.chart);
    pairCheck(c.chart());
    for (const auto& [node, warning] : k.warnings)
      EXPECT_EQ(warningOf(c[node]), warning) << k.what << ": " << node;
  }
}

TEST(PairCheck, WalksThatJoinShareTheirResultAndEndOnLoops) {
  // A and B both run into M; only the first chain meets the stop.
  UxNodeManager manager;
  TinyChart c(manager, "A=230:1 B=230:1 C=230:1 M=13 N=13 S=231:1 A>M B>M C>N M>N>S");
  int reported = 0;
  // reported counts callback calls. A walk that reaches an already walked node takes that node's
  // result, so none of the three starts reports.
  pairCheck(c.chart(), [&](UxChartNode&, CheckFinding, const FCString&) { ++reported; });
  // A: M, N, S → S. B: M (joined) → S. C: N (joined) → S.
  EXPECT_EQ(reported, 0);

  // Chains that run into a loop without a stop: every walk ends with nothing.
  UxNodeManager loopManager;
  // M and N point at each other, so both walks circle without meeting a stop. The callback records
  // each unpaired node in report order.
  TinyChart l(loopManager, "A=230:1 B=230:1 M=13 N=13 A>M B>M M>N N>M");
  std::vector<std::string> unpaired;
  pairCheck(l.chart(), [&](UxChartNode& node, CheckFinding finding, const FCString&) {
    EXPECT_EQ(finding, CheckFinding::Unpaired);
    unpaired.push_back(l.nameOf(&node));
  });
  EXPECT_EQ(unpaired, (std::vector<std::string>{"A", "B"}));
}

// --- isolation ------------------------------------------------------------------------------

TEST(IsolationCheck, ScoresAndExemptions) {
  struct Case {
    const char* what;
    const char* chart;
    TinyChart::Kind kind;
    std::vector<std::pair<const char*, const char*>> warnings;
  };
  const Case cases[] = {
      {"inputs and outputs",
       "S=start A=13 B=13 C=13 S>A>B",
       TinyChart::Kind::Commands,
       {{"S", ""}, {"A", ""}, {"B", "どこにも繋がっていません"}, {"C", "独立しています"}}},
      {"scene moves, branches and title screens may lead nowhere",
       "S=start X=17 Y=228 Z=232 S>X",
       TinyChart::Kind::Commands,
       {{"X", ""}, {"Y", "どこからも繋がっていません"}, {"Z", "どこからも繋がっていません"}}},
      {"links, invalid nodes and the start node are passed over",
       "S=start L=13/link V=13/invalid",
       TinyChart::Kind::Commands,
       {{"S", ""}, {"L", ""}, {"V", ""}}},
      {"a node captioned 終了 may lead nowhere",
       "S=start E=13/cap=終了",
       TinyChart::Kind::Commands,
       {{"E", "どこからも繋がっていません"}}},
      {"the scene chart: the end scene and an island",
       "S=start A=scene E=scene/cap=終了 I=scene S>A>E",
       TinyChart::Kind::Scenes,
       {{"A", ""}, {"E", ""}, {"I", "独立しています"}}},
  };
  for (const Case& k : cases) {
    UxNodeManager manager;
    TinyChart c(manager, k.chart, k.kind);
    isolationCheck(c.chart());
    for (const auto& [node, warning] : k.warnings)
      EXPECT_EQ(warningOf(c[node]), warning) << k.what << ": " << node;
  }
}

TEST(ErrorCheck, ClearsOldWarningsAndReportsEveryFinding) {
  UxNodeManager manager;
  // S leads to P, W is unconnected, and P has neither an output nor a stop, so three findings are
  // expected.
  TinyChart c(manager, "S=start P=230:1 W=13 S>P");
  // errorCheck must clear the old warning and pair mark on S, even though S has nothing of its own
  // to report.
  c["S"].setWarning(FCString("old"));
  c["S"].flags |= kFlagPairMark;
  RecordingView view;
  std::vector<std::pair<std::string, CheckFinding>> found;
  const int count =
      errorCheck(c.chart(), &view, [&](UxChartNode& node, CheckFinding f, const FCString&) {
        found.emplace_back(c.nameOf(&node), f);
      });
  // The return value counts findings, not warned nodes: P accounts for two of the three.
  EXPECT_EQ(count, 3);
  // P leads nowhere and is unpaired: both are reported though only the last warning shows.
  EXPECT_EQ(found,
            (std::vector<std::pair<std::string, CheckFinding>>{{"P", CheckFinding::NoOutput},
                                                               {"W", CheckFinding::Isolated},
                                                               {"P", CheckFinding::Unpaired}}));
  EXPECT_EQ(warningOf(c["P"]), kNoStop);
  EXPECT_EQ(warningOf(c["S"]), "");
  EXPECT_FALSE(c["S"].flags & kFlagPairMark);
  // There is one redraw for the whole check, not one per finding.
  EXPECT_EQ(view.redraws, 1);
}

// --- loop walk ------------------------------------------------------------------------------

TEST(LoopWalk, WarnsTheNodeMetTwiceAndTheWarningClearsWhenTheLoopSettles) {
  UxNodeManager manager;
  // A is entered from S, B and the /multi node C. loopWalk from S follows S, A, B and returns to
  // A, which it returns as the node met twice.
  TinyChart c(manager, "S=start A=13 B=13 C=13/multi D=13 S>A>B>A C>A");
  EXPECT_EQ(loopWalk(c["S"]), &c["A"]);
  EXPECT_EQ(warningOf(c["A"]), "ノードの接続がループしています");
  EXPECT_TRUE(c["A"].flags & kFlagAutoClearWarning);

  // A change that leaves A entered more than once (from S, B and C) and left keeps it.
  c["D"].connect(&c["A"]);
  c["D"].unlink(kLinkOutgoing);
  EXPECT_EQ(warningOf(c["A"]), "ノードの接続がループしています");
  // Taking C's connection leaves A entered from S and B only: still twice. Then B's goes.
  c["C"].unlink(kLinkOutgoing);
  EXPECT_NE(warningOf(c["A"]), "");
  c["B"].unlink(kLinkOutgoing);
  // With only S left entering A, the loop has settled, and both the warning and its auto-clear
  // flag go.
  EXPECT_EQ(warningOf(c["A"]), "");
  EXPECT_FALSE(c["A"].flags & kFlagAutoClearWarning);

  UxNodeManager straight;
  TinyChart s(straight, "S=start A=13 B=13 S>A>B");
  EXPECT_EQ(loopWalk(s["S"]), nullptr);
  EXPECT_EQ(warningOf(s["B"]), "");

  // A loop back to the first node.
  UxNodeManager round;
  // A chain that returns to its starting node reports that node itself.
  TinyChart r(round, "A=13 B=13 A>B>A");
  EXPECT_EQ(loopWalk(r["A"]), &r["A"]);
}

// --- pair finder and effect range -----------------------------------------------------------

TEST(PairFinder, PartnersOfEveryPairCommand) {
  struct Case {
    const char* what;
    const char* chart;
    const char* node;
    const char* partner;  // "-" for none
  };
  // Each case starts findPair from the named node, with no view, and compares the partner by name.
  // nameOf gives "-" when no partner was found.
  const Case cases[] = {
      {"music to a fade-out with the music flag", "M=50 W=13 F=78:1 M>W>F", "M", "F"},
      {"a fade-out without it is passed", "M=50 F=78:2 X=51 M>F>X", "M", "X"},
      {"music to the next music", "M=50 X=50 M>X", "M", "X"},
      {"music stop back to its music", "M=50 W=13 X=51 M>W>X", "X", "M"},
      {"a music fade-out stops the stop's walk", "M=50 F=78:1 X=51 M>F>X", "X", "-"},
      {"an earlier stop stops it too", "M=50 Y=51 X=51 M>Y>X", "X", "-"},
      {"channel 3 ends at an environment fade-out", "P=230:3 F=78:2 P>F", "P", "F"},
      {"channel 4 does not", "P=230:4 F=78:2 P>F", "P", "-"},
      {"channel 4 ends at an effect fade-out", "P=230:4 F=78:4 P>F", "P", "F"},
      {"a stop on channel 3 stops at the fade-out", "P=230:3 F=78:2 S=231:3 P>F>S", "S", "-"},
      {"a stop on channel 1 passes it", "P=230:1 F=78:2 S=231:1 P>F>S", "S", "P"},
      {"move with end to any fade-out", "E=226/end F=78:0 E>F", "E", "F"},
      {"move end back to a move of either form", "E=226 L=227 E>L", "L", "E"},
      {"a fade-out stops the end's walk", "E=226/end F=78:0 L=227 E>F>L", "L", "-"},
      {"no partner at the end of the chain", "P=230:1 W=13 P>W", "P", "-"},
  };
  for (const Case& k : cases) {
    UxNodeManager manager;
    TinyChart c(manager, k.chart);
    const PairSearch found = findPair(c[k.node], false, false, nullptr);
    EXPECT_TRUE(found.applies) << k.what;
    EXPECT_EQ(c.nameOf(found.partner), k.partner) << k.what;
  }
}

TEST(PairFinder, MarksBothEndsOrWarnsAndLeavesOthersAlone) {
  UxNodeManager manager;
  TinyChart c(manager, "P=230:1 W=13 S=231:1 Q=230:2 E=226 V=230:1/invalid LK=50/link P>W>S Q>E");
  RecordingView view;
  c["P"].setWarning(FCString("old"));
  // With marking on, both ends get the pair mark and P's earlier warning is cleared. W, between
  // them, gets no walk mark.
  const PairSearch found = findPair(c["P"], true, false, &view);
  EXPECT_EQ(found.partner, &c["S"]);
  EXPECT_TRUE(c["P"].flags & kFlagPairMark);
  EXPECT_TRUE(c["S"].flags & kFlagPairMark);
  EXPECT_EQ(warningOf(c["P"]), "");
  EXPECT_FALSE(c["W"].flags & kFlagWalkMark);

  // Another search clears the earlier pair marks first.
  EXPECT_EQ(findPair(c["Q"], true, false, &view).partner, nullptr);
  EXPECT_FALSE(c["P"].flags & kFlagPairMark);
  EXPECT_EQ(warningOf(c["Q"]), "ペアになるコマンドが繋がっていません");

  // A move without /end, an invalid node, a link node and a plain 13 node all report that the
  // search does not apply.
  for (const char* name : {"E", "V", "LK", "W"})
    EXPECT_FALSE(findPair(c[name], true, false, &view).applies) << name;
}

TEST(EffectRange, MarksTheWalkAndSaysWhereTheRangeEnds) {
  UxNodeManager manager;
  TinyChart c(manager, "P=230:1 A=13 B=13 S=231:1 X=13 P>A>B>S>X");
  // The effect-range message quotes the node's explanation, which is stored as CP932.
  c["P"].command->explain = FCString(toCp932("雨音"));
  RecordingView view;
  // With a partner, the walk marks P through S and stops before X, and the info text uses its
  // current-range form.
  EXPECT_EQ(showEffectRange(c["P"], view).partner, &c["S"]);
  for (const char* name : {"P", "A", "B", "S"}) EXPECT_TRUE(c[name].flags & kFlagWalkMark) << name;
  EXPECT_FALSE(c["X"].flags & kFlagWalkMark);
  EXPECT_EQ(view.infoNode, &c["P"]);
  EXPECT_EQ(view.info,
            "「雨音」の現在影響範囲が[////]されています。\nQキーを押すとクリアできます。");

  // Once S is cut off, the walk ends at B without a partner. The info text then switches to the
  // form that points at the range's edge.
  c["S"].unlink(kLinkBoth);
  EXPECT_EQ(showEffectRange(c["P"], view).partner, nullptr);
  EXPECT_FALSE(c["X"].flags & kFlagWalkMark);
  EXPECT_TRUE(c["B"].flags & kFlagWalkMark);
  EXPECT_EQ(
      view.info,
      "「雨音」の影響範囲が[////]されています。領域の端にエラーの原因があります。\nQキーを押すとクリアできます。");
}

// --- route, same kind, clearing -------------------------------------------------------------

TEST(Route, FollowsSingleOutputsFromTheStartNode) {
  UxNodeManager manager;
  // B is /multi with two outputs, so the route stops at B. That gives three marked nodes, and the
  // earlier warning on C is cleared.
  TinyChart c(manager, "S=start A=13 B=228/multi C=13 D=13 S>A>B B>C B>D");
  RecordingView view;
  c["C"].setWarning(FCString("old"));
  EXPECT_EQ(showRoute(c.chart(), nullptr, view), 3);
  for (const char* name : {"S", "A", "B"}) EXPECT_TRUE(c[name].flags & kFlagWalkMark) << name;
  for (const char* name : {"C", "D"}) EXPECT_FALSE(c[name].flags & kFlagWalkMark) << name;
  EXPECT_EQ(warningOf(c["C"]), "");
  EXPECT_EQ(
      view.info,
      "指定ノードからの現在の実行ルートが[////]されています。\nQキーを押すとクリアできます。");

  UxNodeManager loopManager;
  TinyChart l(loopManager, "S=start A=13 B=13 S>A>B>A");
  // Starting at A inside the loop, the route counts A and B once each and leaves S, which lies
  // before the start, unmarked.
  EXPECT_EQ(showRoute(l.chart(), &l["A"], view), 2);
  EXPECT_FALSE(l["S"].flags & kFlagWalkMark);
}

TEST(SameKind, DimsEveryNodeOutsideTheFamily) {
  UxNodeManager manager;
  // In the expectations below, P's family covers the 230, 50, 51 and 231 nodes here. The start, 13
  // and 228 nodes lie outside it and are dimmed.
  TinyChart c(manager, "S=start P=230:1 M=50 X=51 T=231:1 W=13 L=228 S>P>M>W");
  RecordingView view;
  EXPECT_GT(emphasiseSameKind(c["P"], &view), 0);
  for (const char* name : {"P", "M", "X", "T"}) EXPECT_FALSE(c[name].flags & kFlagDimmed) << name;
  for (const char* name : {"S", "W", "L"}) EXPECT_TRUE(c[name].flags & kFlagDimmed) << name;
  EXPECT_EQ(view.redraws, 1);
  // Arrows have no command: dimmed too.
  EXPECT_TRUE(c["S"].oNode.first()->flags & kFlagDimmed);

  // Anchoring on S brightens S and dims P, M and W. An identical second call changes nothing,
  // returns 0 and adds no redraw.
  EXPECT_GT(emphasiseSameKind(c["S"], &view), 0);
  EXPECT_FALSE(c["S"].flags & kFlagDimmed);
  for (const char* name : {"P", "M", "W"}) EXPECT_TRUE(c[name].flags & kFlagDimmed) << name;
  // Nothing changed: no redraw.
  EXPECT_EQ(emphasiseSameKind(c["S"], &view), 0);
  EXPECT_EQ(view.redraws, 2);

  // A scene of the scene chart is no command chart's node.
  UxNodeManager scenes;
  TinyChart s(scenes, "S=start A=scene", TinyChart::Kind::Scenes);
  // A scene on the scene chart yields 0, so a null view is never used.
  EXPECT_EQ(emphasiseSameKind(s["S"], nullptr), 0);
}

TEST(ClearMarks, EverythingGoesWithTheQKeyMask) {
  UxNodeManager manager;
  TinyChart c(manager, "S=start P=230:1 W=13 S>P>W");
  RecordingView view;
  c["P"].flags |= kFlagPairMark | kFlagDimmed | kFlagWalkMark;
  putWarning(c["W"], FCString("w"), true);
  c["S"].flags |= kFlagDimmed;
  // kClearPairMark with kRepaintChanged removes only P's pair mark, returns 1 and repaints just P;
  // P's dimmed flag stays.
  EXPECT_EQ(clearMarks(c.chart(), kClearPairMark | kRepaintChanged, &view), 1);
  EXPECT_EQ(view.repainted, std::vector<UxChartNode*>{&c["P"]});
  EXPECT_TRUE(c["P"].flags & kFlagDimmed);
  // kClearEverything then clears what remains on P, W and S and returns 3, one per changed node,
  // with a single redraw.
  EXPECT_EQ(clearMarks(c.chart(), kClearEverything, &view), 3);
  for (UxChartNode* node : c.chart().subList) {
    EXPECT_EQ(node->flags & (kFlagWarning | kFlagPairMark | kFlagDimmed | kFlagWalkMark |
                             kFlagAutoClearWarning),
              0u);
    EXPECT_TRUE(node->noteText().empty());
  }
  EXPECT_EQ(view.redraws, 1);
}

}  // namespace

}  // namespace yumetsu
