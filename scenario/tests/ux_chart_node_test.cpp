/*
 * Tests of chart nodes: the geometry of arrows and their connectors, how root, scene and command
 * children are made and numbered, how connecting, linking and unlinking create, rewire and delete
 * arrow nodes, how warnings and chart views are kept, and how deleting cascades to children,
 * arrows, referrers, layout picture files and question ids. Later tests cover searches, display
 * texts, hit tests and the information text. Each test builds its own UxNodeManager, so ids and
 * sizes start fresh; most larger cases use the shared ChartFixture scenario and check node ids,
 * counts and lists against it.
 */
#include "scenario/ux_chart_node.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/native_path.h"
#include "core/testing/temp_dir.h"
#include "scenario/arrow_geometry.h"
#include "scenario/command_record.h"
#include "scenario/layout_picture.h"
#include "scenario/node_dump.h"
#include "scenario/node_manager_owner.h"
#include "scenario/tests/chart_fixture.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// A rectangle from its top-left corner, 96x48 by default, the size nodes get (the root's start
// node spans 16,16 to 112,64); box(100, 100) is 100,100 to 196,148.
FCRect box(int32_t left, int32_t top, int32_t width = 96, int32_t height = 48) {
  return FCRect(left, top, left + width, top + height);
}

// --- arrow geometry -------------------------------------------------------------------------

struct DirectionCase {
  // Streamed with a failing expectation so the case can be told apart.
  const char* what;
  FCRect from, to;
  ArrowDirection expected;
};

// Ties in the centre offsets fall to down, as the equal-centre and lower diagonal cases show; the
// last case checks that boxes near the two ends of the int32 range still give right.
TEST(ArrowGeometry, DirectionFollowsTheCentreOffsetsWithTheirTies) {
  const DirectionCase cases[] = {
      {"straight right", box(0, 0), box(200, 0), kArrowRight},
      {"straight left", box(200, 0), box(0, 0), kArrowLeft},
      {"straight up", box(0, 200), box(0, 0), kArrowUp},
      {"straight down", box(0, 0), box(0, 200), kArrowDown},
      {"equal centres: down", box(0, 0), box(0, 0), kArrowDown},
      {"lower-right diagonal: down", box(0, 0), box(100, 100), kArrowDown},
      {"upper-right diagonal: right", box(0, 100), box(100, 0), kArrowRight},
      {"upper-left diagonal: left", box(100, 100), box(0, 0), kArrowLeft},
      {"lower-left diagonal: down", box(100, 0), box(0, 100), kArrowDown},
      // Halves are truncated one by one: 0 + 5/2 - 4/2 - 0 = 0 horizontally, so a 1-pixel drop
      // of a 5-high box against a 4-high one is straight down.
      {"truncated halves", FCRect(0, 0, 4, 4), FCRect(0, 1, 5, 6), kArrowDown},
      {"far apart, no overflow", box(INT32_MIN + 1, 0), box(INT32_MAX - 200, 0), kArrowRight},
  };
  for (const DirectionCase& c : cases)
    EXPECT_EQ(arrowDirection(c.from, c.to), c.expected) << c.what;
}

TEST(ArrowGeometry, ConnectorsLieJustOutsideTheSideCentred) {
  // Up, 8x6: the centre x is 148, so 144..152, and the 6 pixels above the top edge give 94..100.
  // Right, 6x8: x 196..202 just past the right edge, and the centre y 124 gives 120..128.
  const FCRect node = box(100, 100);  // 100..196 x 100..148
  const PictureSize size{8, 6};
  EXPECT_EQ(connectorRect(node, kArrowUp, size), FCRect(144, 94, 152, 100));
  EXPECT_EQ(connectorRect(node, kArrowDown, size), FCRect(144, 148, 152, 154));
  const PictureSize side{6, 8};
  EXPECT_EQ(connectorRect(node, kArrowRight, side), FCRect(196, 120, 202, 128));
  EXPECT_EQ(connectorRect(node, kArrowLeft, side), FCRect(94, 120, 100, 128));
}

// --- creating -------------------------------------------------------------------------------

TEST(ChartNode, ChildrenTakeSubIdsFromTheParentAndMarkIt) {
  // A fresh manager has an empty table, which createRootChart needs.
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->nodeId, 0);
  EXPECT_EQ(manager.root(), root);
  EXPECT_EQ(root->kind, 0x101u);
  EXPECT_EQ(root->caption, "ROOT");
  EXPECT_EQ(manager.createRootChart(), nullptr);  // only on an empty table

  // Making the root also made its start child as the first sub node, with sub id 1 and the root's
  // generation counter at 1.
  UxChartNode* start = root->subList.first();
  EXPECT_EQ(start->kind, 0x802u);
  EXPECT_EQ(start->caption.str(), cp932("開始"));
  EXPECT_EQ(start->rect, FCRect(16, 16, 112, 64));
  EXPECT_EQ(start->subId, 1);
  EXPECT_EQ(start->genId, 1);

  // The new scene takes the next sub id, 2, and the root's counter moves on to 3; the scene is
  // only marked as having children once it gets its own start child.
  UxChartNode* scene = root->createChild(300, 40, NODE_SCENE);
  EXPECT_EQ(scene->subId, 2);
  EXPECT_EQ(root->genId, 3);
  EXPECT_FALSE(scene->has(kNodeHasChildren));
  UxChartNode* first = scene->createStartChild();
  EXPECT_EQ(first->kind, 0x804u);
  EXPECT_TRUE(scene->has(kNodeHasChildren));
  EXPECT_EQ(first->createStartChild(), nullptr);  // a command has no chart

  // Codes -1 and 267 are refused with null; code 13 gets its label as caption and keeps the
  // parameters as given.
  EXPECT_EQ(scene->createCommandChild(0, 0, -1, {}), nullptr);
  EXPECT_EQ(scene->createCommandChild(0, 0, 267, {}), nullptr);
  UxChartNode* wait = scene->createCommandChild(0, 0, 13, FCString("100"));
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->caption.str(), cp932("ウェイト"));
  EXPECT_EQ(wait->commandCode(), 13);
  EXPECT_EQ(wait->command->params, "100");
  EXPECT_TRUE(scene->createCommandChild(0, 0, 0, {})->caption.empty());  // CMD_INIT has no label
}

// Plain allocation: ids come from one counter, and the node with id 0 is taken as the root.
TEST(ChartNode, IdsGrowByOneAndAClearStartsAgainAtTheRoot) {
  UxNodeManager manager;
  UxChartNode* a = manager.allocateNode();
  UxChartNode* b = manager.allocateNode();
  EXPECT_EQ(a->nodeId, 0);
  EXPECT_EQ(b->nodeId, 1);
  EXPECT_EQ(manager.root(), a);
  manager.deleteNodeById(0);
  EXPECT_EQ(manager.root(), nullptr);
  // Deleting the root empties root() but does not reuse its id; only clear() resets the counter.
  EXPECT_EQ(manager.allocateNode()->nodeId, 2);  // the counter does not go back
  manager.clear();
  EXPECT_EQ(manager.idCounter(), 0);
  UxChartNode* again = manager.allocateNode();
  EXPECT_EQ(again->nodeId, 0);
  EXPECT_EQ(manager.root(), again);
}

// --- connections ----------------------------------------------------------------------------

TEST(ChartNode, ConnectingTwoCommandsMakesOneArrowPointingRight) {
  // Two commands in one scene, b 300 pixels right of a, so the arrow between them points right.
  UxNodeManager manager;
  UxChartNode* scene = manager.createRootChart()->createChild(0, 0, NODE_SCENE);
  UxChartNode* a = scene->createCommandChild(0, 0, 13, {});
  UxChartNode* b = scene->createCommandChild(300, 0, 13, {});
  const size_t before = manager.size();
  ASSERT_TRUE(a->connect(b));
  // The arrow is a node of its own, so the table grows by exactly one.
  ASSERT_EQ(manager.size(), before + 1);

  UxChartNode* arrow = a->oNode.first();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->kind, uint32_t{NODE_ARROW});
  // The arrow gets sub id 0, belongs to the scene and is appended last to its sub list, with a as
  // its single input and b as its output.
  EXPECT_EQ(arrow->subId, 0);
  EXPECT_EQ(arrow->parent, scene);
  EXPECT_EQ(scene->subList.last(), arrow);
  EXPECT_EQ(arrow->iNode.count(), 1);
  EXPECT_EQ(arrow->iNode.first(), a);
  EXPECT_EQ(arrow->oNode.first(), b);
  EXPECT_EQ(b->iNode.first(), arrow);
  // Both halves of surfId carry the same direction-dependent value; moving b below a changes it.
  EXPECT_EQ(arrow->surfId, 2 | 2 << 16);
  // Start connector right of a (6x8), arrow head left of b (8x12), both centred vertically.
  EXPECT_EQ(arrow->rcStart, FCRect(96, 20, 102, 28));
  EXPECT_EQ(arrow->rcEnd, FCRect(292, 18, 300, 30));
  EXPECT_EQ(arrow->rect, FCRect(96, 18, 300, 30));
  EXPECT_TRUE(a->isConnectedTo(b));
  EXPECT_FALSE(b->isConnectedTo(a));
  // With true the walk goes through the arrow to the node at its far end; with false it stops at
  // the arrow.
  EXPECT_EQ(a->follow(kLinkOutgoing, true), b);
  EXPECT_EQ(a->follow(kLinkOutgoing, false), arrow);
  EXPECT_EQ(b->follow(kLinkIncoming, true), a);
  EXPECT_EQ(b->follow(kLinkBoth, true), nullptr);  // outgoing wins, and b has none

  // Refused connections create no arrow, so the size stays at one more than before.
  EXPECT_FALSE(a->connect(b));  // already connected
  EXPECT_FALSE(a->connect(nullptr));
  EXPECT_EQ(manager.size(), before + 1);

  b->moveBy(0, 300);  // now straight below: the arrow follows
  EXPECT_EQ(arrow->surfId, 4 | 4 << 16);
}

// Without kNodeMultiLink a node keeps one output: connecting again deletes the old arrow from the
// manager and frees b's input.
TEST(ChartNode, ConnectWithoutMultiLinkReplacesTheOutput) {
  UxNodeManager manager;
  UxChartNode* scene = manager.createRootChart()->createChild(0, 0, NODE_SCENE);
  UxChartNode* a = scene->createCommandChild(0, 0, 13, {});
  UxChartNode* b = scene->createCommandChild(200, 0, 13, {});
  UxChartNode* c = scene->createCommandChild(0, 200, 13, {});
  ASSERT_TRUE(a->connect(b));
  const int32_t firstArrow = a->oNode.first()->nodeId;
  ASSERT_TRUE(a->connect(c));
  EXPECT_EQ(a->oNode.count(), 1);
  EXPECT_TRUE(a->isConnectedTo(c));
  EXPECT_FALSE(a->isConnectedTo(b));
  EXPECT_TRUE(b->iNode.empty());
  EXPECT_EQ(manager.findNode(firstArrow), nullptr);
  EXPECT_EQ(scene->subList.count(), 4);  // three commands and one arrow

  // With the flag set, arrows accumulate, and collectLinked lists the far ends in the order their
  // arrows were made, c before b.
  a->kind |= kNodeMultiLink;
  ASSERT_TRUE(a->connect(b));
  EXPECT_EQ(a->oNode.count(), 2);
  std::vector<UxChartNode*> linked;
  EXPECT_EQ(a->collectLinked(kLinkOutgoing, linked), 2);
  EXPECT_EQ(linked, (std::vector<UxChartNode*>{c, b}));
}

// link returns false when it makes a new arrow and true when one end is an arrow whose end it
// rewires.
TEST(ChartNode, LinkSaysWhetherAnEndWasAnArrow) {
  UxNodeManager manager;
  UxChartNode* scene = manager.createRootChart()->createChild(0, 0, NODE_SCENE);
  UxChartNode* a = scene->createCommandChild(0, 0, 13, {});
  UxChartNode* b = scene->createCommandChild(200, 0, 13, {});
  UxChartNode* c = scene->createCommandChild(400, 0, 13, {});
  EXPECT_FALSE(a->link(b));  // a new arrow
  UxChartNode* arrow = a->oNode.first();
  EXPECT_TRUE(arrow->link(c));  // the arrow's output moves from b to c
  EXPECT_TRUE(b->iNode.empty());
  EXPECT_EQ(c->iNode.first(), arrow);
  EXPECT_TRUE(b->link(arrow));  // and its input from a to b
  EXPECT_TRUE(a->oNode.empty());
  EXPECT_EQ(b->oNode.first(), arrow);
  EXPECT_EQ(arrow->iNode.count(), 1);
  EXPECT_FALSE(arrow->link(arrow));           // two arrows: nothing
  // The root has no parent chart, so no arrow can be placed and nothing changes.
  EXPECT_FALSE(manager.root()->link(scene));  // the root has no chart to hold an arrow
}

// In the fixture, messages has one arrow in from startCommand and one out to layout; each unlink
// deletes only the arrows on the sides asked for.
TEST(ChartNode, UnlinkDeletesTheArrowsOnTheAskedSides) {
  UxNodeManager manager;
  ChartFixture f(manager);
  const size_t before = manager.size();
  f.messages->unlink(kLinkIncoming);
  EXPECT_TRUE(f.messages->iNode.empty());
  EXPECT_TRUE(f.startCommand->oNode.empty());
  EXPECT_EQ(f.messages->oNode.count(), 1);
  EXPECT_EQ(manager.size(), before - 1);
  f.messages->unlink(kLinkBoth);
  EXPECT_TRUE(f.layout->iNode.empty());
  EXPECT_EQ(manager.size(), before - 2);
}

// Inputs and outputs are arrows made around one node; flags are added before clearing; stays is
// whether the warning survives.
struct WarningCase {
  int inputs, outputs;
  uint32_t flags;
  bool stays;
};

// Only a node marked with kFlagAutoClearWarning loses its warning, and only once it no longer has
// two or more inputs together with an output; the note text goes with the warning.
TEST(ChartNode, AWarningClearsWhenTheNodeNoLongerJoinsSeveralPaths) {
  const WarningCase cases[] = {
      {2, 1, kFlagAutoClearWarning, true},  // still entered twice and left
      {1, 1, kFlagAutoClearWarning, false},
      {2, 0, kFlagAutoClearWarning, false},
      {1, 1, 0, true},  // not marked for clearing
  };
  for (const WarningCase& c : cases) {
    UxNodeManager manager;
    UxChartNode* scene = manager.createRootChart()->createChild(0, 0, NODE_SCENE);
    UxChartNode* node = scene->createCommandChild(200, 200, 13, {});
    // Each input comes from a new command stacked 100 pixels apart, each output goes to a new
    // command.
    for (int i = 0; i < c.inputs; ++i) scene->createCommandChild(0, 100 * i, 13, {})->connect(node);
    for (int i = 0; i < c.outputs; ++i) node->connect(scene->createCommandChild(400, 0, 13, {}));
    node->setWarning(FCString("w"));
    node->flags |= c.flags;
    node->clearSettledWarning();
    EXPECT_EQ((node->flags & kFlagWarning) != 0, c.stays) << c.inputs << "/" << c.outputs;
    EXPECT_EQ(node->noteText().empty(), !c.stays);
  }
}

// The warning and the chart view are held apart from the node; each stays while the other
// comes and goes.
TEST(ChartNode, WarningAndChartViewComeAndGoApart) {
  UxNodeManager manager;
  UxChartNode* scene = manager.createRootChart()->createChild(0, 0, NODE_SCENE);
  // The scene's own address stands in as the view; setChartView only stores and returns the
  // pointer.
  auto* view = reinterpret_cast<UxChartView*>(scene);  // never looked at: only its address
  EXPECT_EQ(scene->chartView(), nullptr);
  EXPECT_TRUE(scene->noteText().empty());
  scene->setChartView(view);
  scene->setWarning(FCString("w"));
  // Clearing the note text leaves the view in place, and removing the view later leaves the note.
  scene->setNoteText(FCString());
  EXPECT_EQ(scene->chartView(), view);
  scene->setNoteText(FCString("again"));
  scene->setChartView(nullptr);
  EXPECT_EQ(scene->noteText(), FCString("again"));
  EXPECT_EQ(scene->chartView(), nullptr);
  scene->setNoteText(FCString());
  EXPECT_TRUE(scene->noteText().empty());
}

// --- deleting -------------------------------------------------------------------------------

class RecordingOwner : public UxNodeManagerOwner {
public:
  // An owner that gives the manager a project folder and records each question id released during
  // deletion.
  explicit RecordingOwner(FCString folder) : folder_(std::move(folder)) {}
  FCString projectFolder() const override { return folder_; }
  void releaseQuestionId(int32_t id) override { released.push_back(id); }
  std::vector<int32_t> released;

private:
  FCString folder_;
};

// Deleting the prologue scene must take its commands and internal arrows, its two arrows on the
// root chart, the layout picture file and the branch's question id.
TEST(ChartNode, DeletingASceneRemovesItsCommandsArrowsAndLayoutPictures) {
  TempDir dir;
  RecordingOwner owner(*fromNativeFolder(dir.path().string() + "/"));
  UxNodeManager manager(&owner);
  ChartFixture f(manager);
  // Passing true makes the folders, so a file can be written where the layout node's picture would
  // be.
  const FCString picture = layoutPicturePath(owner.projectFolder(), f.layout->nodeId, true);
  std::ofstream(toNativePath(picture).path) << "ymg";
  ASSERT_TRUE(std::filesystem::exists(toNativePath(picture).path));

  std::vector<int32_t> gone;
  // Every sub node of the prologue and the prologue itself; the arrows on the root chart are
  // counted separately.
  for (UxChartNode* child : f.prologue->subList) gone.push_back(child->nodeId);
  gone.push_back(f.prologue->nodeId);
  const int32_t arrowIn = f.prologue->iNode.first()->nodeId;
  const int32_t arrowOut = f.prologue->oNode.first()->nodeId;
  const size_t before = manager.size();

  ASSERT_TRUE(f.root->deleteChild(f.prologue));
  for (int32_t id : gone) EXPECT_EQ(manager.findNode(id), nullptr) << id;
  EXPECT_EQ(manager.findNode(arrowIn), nullptr);
  EXPECT_EQ(manager.findNode(arrowOut), nullptr);
  // The removed nodes plus the two outer arrows make up the whole drop in size.
  EXPECT_EQ(manager.size(), before - gone.size() - 2);
  EXPECT_TRUE(f.startScene->oNode.empty());
  EXPECT_TRUE(f.epilogue->iNode.empty());
  EXPECT_EQ(f.root->subList.count(), 3);  // the start scene, the epilogue, the link
  EXPECT_FALSE(std::filesystem::exists(toNativePath(picture).path));
  EXPECT_EQ(owner.released, (std::vector<int32_t>{1500}));  // the branch's question id

  // deleteChild only accepts a direct child, so a node cannot delete itself.
  EXPECT_FALSE(f.root->deleteChild(f.root));  // not a child
}

// The id is written as 8 lower-case hex digits, and its first three pairs name nested folders
// under project\temp\layout; id 7 becomes 00\00\00\00000007.ymg.
TEST(LayoutPicture, ThePathSplitsTheIdIntoThreeFoldersAndAllocationClearsAStaleOne) {
  EXPECT_EQ(layoutPicturePath(FCString("C:\\game\\"), 0x12AB34CD, false).str(),
            "C:\\game\\project\\temp\\layout\\12\\ab\\34\\12ab34cd.ymg");
  EXPECT_EQ(layoutPicturePath(FCString("P\\"), 7, false).str(),
            "P\\project\\temp\\layout\\00\\00\\00\\00000007.ymg");
  EXPECT_TRUE(hasLayoutPicture(220) && hasLayoutPicture(226) && !hasLayoutPicture(227));

  TempDir dir;
  RecordingOwner owner(*fromNativeFolder(dir.path().string() + "/"));
  const FCString stale = layoutPicturePath(owner.projectFolder(), 1, true);  // folders made
  std::ofstream(toNativePath(stale).path) << "old";
  UxNodeManager manager(&owner);
  manager.allocateNode();  // id 0: no picture
  EXPECT_TRUE(std::filesystem::exists(toNativePath(stale).path));
  // Allocating id 1 removes the stale file left at that id's picture path.
  manager.allocateNode();  // id 1: its old picture would be taken for the new node's
  EXPECT_FALSE(std::filesystem::exists(toNativePath(stale).path));
}

// Deleting layout also deletes the nodes in its reference list, but not references back into its
// own ancestors or the root, and survivors drop their references to deleted nodes.
TEST(ChartNode, ReferrersGoWithTheNodeButNeverItsOwnChart) {
  UxNodeManager manager;
  ChartFixture f(manager);
  // A chain of referrers running back into the chart being deleted, and to the root.
  f.layout->refLink.append(f.epilogue);
  f.epilogue->refLink.append(f.prologue);  // an ancestor of the layout node: kept
  f.epilogue->refLink.append(f.root);
  f.epilogue->refLink.append(f.layout);    // already going
  f.startScene->refLink.append(f.layout);  // a survivor referring to a deleted node
  // Each node with references is registered with the manager so deletion can find it.
  for (UxChartNode* n : {f.layout, f.epilogue, f.startScene}) manager.noteReferrer(n);
  const int32_t epilogueId = f.epilogue->nodeId;

  ASSERT_TRUE(f.prologue->deleteChild(f.layout));
  EXPECT_EQ(manager.findNode(epilogueId), nullptr);
  EXPECT_NE(manager.findNode(f.prologue->nodeId), nullptr);
  EXPECT_EQ(manager.root(), f.root);
  EXPECT_TRUE(f.startScene->refLink.empty());
  // The layout node's arrows to messages and branch are removed along with it.
  EXPECT_TRUE(f.messages->oNode.empty());
  EXPECT_TRUE(f.branch->iNode.empty());
}

// Setting a node up again deletes its children and its two arrows on the root chart, then gives it
// the new sub id and a 96x48 rect at the new corner.
TEST(ChartNode, SettingUpAgainDropsConnectionsAndChildren) {
  UxNodeManager manager;
  ChartFixture f(manager);
  const size_t inPrologue = f.prologue->subList.count();
  const size_t before = manager.size();
  f.prologue->setupAsChartMember(5, 6, f.root, 9, NODE_SCENE);
  EXPECT_TRUE(f.prologue->subList.empty());
  EXPECT_TRUE(f.prologue->iNode.empty() && f.prologue->oNode.empty());
  EXPECT_EQ(manager.size(), before - inPrologue - 2);
  EXPECT_EQ(f.prologue->subId, 9);
  EXPECT_EQ(f.prologue->rect, FCRect(5, 6, 101, 54));
}

// --- search and texts -----------------------------------------------------------------------

TEST(ChartNode, SearchesWalkTheSubtreeInOrder) {
  UxNodeManager manager;
  ChartFixture f(manager);
  // Searches return the first match in subtree order: from the root the start scene is found
  // before the start command inside the prologue; a search with a value no node has returns null.
  EXPECT_EQ(f.root->findByAttributes(1, 0x04000800, -1, -1), f.startScene);
  EXPECT_EQ(f.prologue->findByAttributes(1, 0x04000800, -1, -1), f.startCommand);
  EXPECT_EQ(f.root->findByAttributes(0, NODE_COMMAND | kNodeMultiLink, -1, -1), f.branch);
  EXPECT_EQ(f.root->findByAttributes(0, NODE_COMMAND, f.layout->nodeId, -1), f.layout);
  EXPECT_EQ(f.root->findByAttributes(0, NODE_COMMAND, -1, 99), nullptr);
  EXPECT_EQ(f.root->findByCaption(NODE_SCENE, f.prologue->caption), f.prologue);
  // Link sources skip links: the link scene shares the caption but comes later anyway.
  EXPECT_EQ(f.linkScene->linkSource(), f.prologue);
  EXPECT_EQ(f.prologue->linkSource(), nullptr);
  // Once the prologue is itself a link, no non-link node with that caption remains, so the link
  // scene has no source.
  f.prologue->kind |= kNodeLink;
  EXPECT_EQ(f.linkScene->linkSource(), nullptr);
}

// The warning wins over everything; without it the epilogue shows its bypass name, the prologue
// its explanation, and messages the text of its record; layout has none of these.
TEST(ChartNode, DisplayTextPrefersWarningThenBypassThenExplanations) {
  UxNodeManager manager;
  ChartFixture f(manager);
  EXPECT_EQ(f.epilogue->displayText().str(), cp932("序章"));  // the bypass name
  f.epilogue->setWarning(FCString("!"));
  EXPECT_EQ(f.epilogue->displayText(), "!");
  EXPECT_EQ(f.prologue->displayText().str(), cp932("はじまり"));
  EXPECT_EQ(f.messages->displayText().str(), cp932("一行目\n二行目"));  // the record's
  EXPECT_TRUE(f.layout->displayText().empty());
}

// A point hits a node only when it lies at least the edge width inside: x 208 is 200 + 8 and hits
// while 207 misses; x 288 is 296 - 8 and misses, and y 55 is still above 64 - 8.
TEST(ChartNode, HitTestsLeaveTheEdgeToArrows) {
  UxNodeManager manager;
  ChartFixture f(manager);
  // prologue at (200,16)-(296,64); edge width 8.
  EXPECT_EQ(f.root->nodeAt(FCPoint(208, 24), 8), f.prologue);
  EXPECT_EQ(f.root->nodeAt(FCPoint(207, 24), 8), nullptr);
  EXPECT_EQ(f.root->nodeAt(FCPoint(287, 55), 8), f.prologue);
  EXPECT_EQ(f.root->nodeAt(FCPoint(288, 55), 8), nullptr);
  std::vector<UxChartNode*> found;
  // Inside keeps only nodes wholly in the area, Intersecting any that overlap it; both list them
  // in sub list order.
  EXPECT_EQ(f.root->nodesIn(FCRect(0, 0, 300, 70), AreaMatch::Inside, found), 2);
  EXPECT_EQ(found, (std::vector<UxChartNode*>{f.startScene, f.prologue}));
  found.clear();
  EXPECT_EQ(f.root->nodesIn(FCRect(250, 0, 410, 20), AreaMatch::Intersecting, found), 2);
  EXPECT_EQ(found, (std::vector<UxChartNode*>{f.prologue, f.epilogue}));
  EXPECT_EQ(f.root->nearestChild(FCPoint(390, 10)), f.epilogue);
  // A command node has no children, so there is nothing nearest.
  EXPECT_EQ(f.layout->nearestChild(FCPoint(0, 0)), nullptr);
}

TEST(ChartNode, InformationTextShowsConnectionsByTheirFarEnds) {
  UxNodeManager manager;
  ChartFixture f(manager);
  // Setting both flags makes the attribute line of the text list them.
  f.messages->kind |= kNodeInvalid | kNodeSelected;
  const std::string info = nodeInformation(*f.messages).str();
  const std::string expected =
      "CAPTION:" + cp932("メッセージ群") + "\nID:0x8(8) SUBID:2(2) COMMAND 0x6004" +
      cp932("\n各種情報\n　領域：16,100(96x48)\n　画像：0x0 (0)\n　親Ｎ：0x2 (2)\n　G-ID：1") +
      cp932("\n　説明：\n　属性： 無効 選択") + cp932("\n入力リンク数：1\n　←") +
      "ID:0x7(7) SUBID:1(1) COMMAND 0x804" + cp932("\n出力リンク数:1\n　→") +
      "ID:0x9(9) SUBID:3(3) COMMAND 0x4" + cp932("\n参照数:0\nサブノード数：0");
  // The text lists each connection by the node on the far side of its arrow, not by the arrow
  // itself.
  EXPECT_EQ(info, expected);
  // The root's text marks its parent entry as the root and shows its kind with the label the code
  // writes for it.
  EXPECT_NE(nodeInformation(*f.root).str().find(cp932(" 親 ルート")), std::string::npos);
  EXPECT_NE(nodeInformation(*f.root).str().find(" NUKNOWN 0x101"), std::string::npos);
}

}  // namespace

}  // namespace yumetsu
