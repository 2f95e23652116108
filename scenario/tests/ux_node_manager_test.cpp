/*
 * Tests how UxNodeManager writes its node table as a block of records, how readNodeBlock reads
 * such a block back, and the manager's queries. Helpers write a manager to a string, read a string
 * into a manager while checking that every byte was consumed, and list a UxNodeList as ids. Blocks
 * come either from a ChartFixture chart or from StoredNode descriptions (smallTree, storedBlock),
 * changed per case to give reordered, sparse, version-100, dangling or malformed trees. A read is
 * expected to end Complete, Repaired or in an exception, and after a refusal the manager must hold
 * no nodes.
 */
#include "scenario/ux_node_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "scenario/command_record.h"
#include "scenario/project_format_error.h"
#include "scenario/project_reader.h"
#include "scenario/record_reader.h"
#include "scenario/record_writer.h"
#include "scenario/tests/chart_fixture.h"
#include "scenario/tests/stored_block.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

std::string written(const UxNodeManager& manager) {
  std::string bytes;
  RecordWriter out(bytes);
  manager.write(out);
  out.flush();
  return bytes;
}

NodeBlockRead readInto(UxNodeManager& manager, const std::string& bytes) {
  RecordReader in(bytes);
  const NodeBlockRead status = readNodeBlock(in, manager);
  // A successful read must use up the block exactly; leftover bytes would mean the reader and the
  // writer disagree on the length of some field.
  EXPECT_EQ(in.remaining(), 0);
  return status;
}

std::vector<int32_t> ids(const UxNodeList& list) {
  std::vector<int32_t> out;
  for (const UxChartNode* node : list) out.push_back(node->nodeId);
  return out;
}

TEST(NodeManagerFile, WriteReadWriteIsByteIdenticalAndKeepsTheTree) {
  UxNodeManager manager;
  ChartFixture f(manager);
  // writeRecord masks these two view-state bits out of kind, so the bytes still round-trip while
  // the copy comes back without them.
  f.messages->kind |= kNodeSelected | kNodeCurrent;
  f.epilogue->flags = kFlagWalkMark;
  const std::string first = written(manager);

  UxNodeManager back;
  ASSERT_EQ(readInto(back, first), NodeBlockRead::Complete);
  // Writing the copy must give the first bytes again, so no field is lost or reordered on the way
  // through memory.
  EXPECT_EQ(written(back), first);
  ASSERT_EQ(back.size(), manager.size());
  // The id counter round-trips as well, so new nodes in the copy get the ids they would have had
  // in the original.
  EXPECT_EQ(back.idCounter(), manager.idCounter());
  ASSERT_NE(back.root(), nullptr);
  EXPECT_EQ(back.root()->nodeId, 0);
  manager.forEachNode([&](UxChartNode& original) {
    const UxChartNode* copy = back.findNode(original.nodeId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->subId, original.subId);
    EXPECT_EQ(copy->kind, original.kind & ~(kNodeSelected | kNodeCurrent));
    EXPECT_EQ(copy->caption, original.caption);
    EXPECT_EQ(copy->explain, original.explain);
    EXPECT_EQ(copy->bypassName, original.bypassName);
    EXPECT_EQ(copy->rect, original.rect);
    EXPECT_EQ(copy->rcStart, original.rcStart);
    EXPECT_EQ(copy->rcEnd, original.rcEnd);
    EXPECT_EQ(copy->flags, original.flags);
    EXPECT_EQ(copy->genId, original.genId);
    EXPECT_EQ(ids(copy->iNode), ids(original.iNode));
    EXPECT_EQ(ids(copy->oNode), ids(original.oNode));
    EXPECT_EQ(ids(copy->subList), ids(original.subList));
    // Parents are compared by id, with -1 for none, because the pointers belong to different
    // managers.
    EXPECT_EQ(copy->parent ? copy->parent->nodeId : -1,
              original.parent ? original.parent->nodeId : -1);
    EXPECT_EQ(copy->commandCode(), original.commandCode());
    if (original.command) {
      EXPECT_EQ(copy->command->params, original.command->params);
      EXPECT_EQ(copy->command->explain, original.command->explain);
    }
  });
  // The copy is a working tree: its nodes belong to the new manager.
  UxChartNode* messages = back.findNode(f.messages->nodeId);
  EXPECT_EQ(&messages->manager(), &back);
  // A delete through the copy shows that its nodes are linked as a working tree, not only
  // readable.
  EXPECT_TRUE(messages->parent->deleteChild(messages));
}

// Whatever the record order (children and arrows before their parents and ends) and the spread
// of the ids, a sound tree reads back the same.
TEST(NodeManagerFile, SoundTreesLinkTheSameWhateverTheRecordOrderAndIdSpread) {
  struct Variant {
    const char* name;
    bool reversed;     // children and arrows before their parents and ends
    int32_t idFactor;  // every id but the root's multiplied (far beyond the record count)
  };
  for (const Variant& v : {Variant{"as written", false, 1}, Variant{"reversed", true, 1},
                           Variant{"spread", false, 1000000}, Variant{"both", true, 1000000}}) {
    SCOPED_TRACE(v.name);
    std::vector<StoredNode> nodes = smallTree();
    nodes[4].refLink = {3};  // the command takes the arrow with it
    // Ids of 0 and below stay as they are, so the root (0) and the no-parent marker (-1) survive;
    // with factor 1000000, id 3 becomes 3000000.
    auto id = [&](int32_t stored) { return stored <= 0 ? stored : stored * v.idFactor; };
    for (StoredNode& node : nodes) {
      node.id = id(node.id);
      node.parent = id(node.parent);
      for (auto* list : {&node.iNode, &node.oNode, &node.refLink, &node.subList})
        for (int32_t& member : *list) member = id(member);
    }
    // The counter stays one past the largest id: 5 unspread, 4000001 spread.
    const int32_t counter = id(4) + 1;
    // The canonical bytes are taken before any reversal: whatever the read order, writing back is
    // expected to give records in this order.
    const std::string canonical = storedBlock(0, counter, nodes);
    if (v.reversed) std::reverse(nodes.begin(), nodes.end());

    UxNodeManager back;
    ASSERT_EQ(readInto(back, storedBlock(0, counter, nodes)), NodeBlockRead::Complete);
    EXPECT_EQ(written(back), canonical);
    ASSERT_EQ(back.size(), 5u);
    UxChartNode* root = back.root();
    ASSERT_NE(root, nullptr);
    // The root's children follow the order of its stored list, not the order of the records.
    EXPECT_EQ(ids(root->subList), (std::vector<int32_t>{id(1), id(2), id(3)}));
    UxChartNode* start = back.findNode(id(1));
    UxChartNode* scene = back.findNode(id(2));
    UxChartNode* arrow = back.findNode(id(3));
    UxChartNode* command = back.findNode(id(4));
    EXPECT_EQ(start->parent, root);
    EXPECT_EQ(arrow->parent, root);
    EXPECT_EQ(command->parent, scene);
    EXPECT_EQ(ids(start->oNode), std::vector<int32_t>{id(3)});
    EXPECT_EQ(ids(arrow->iNode), std::vector<int32_t>{id(1)});
    EXPECT_EQ(ids(arrow->oNode), std::vector<int32_t>{id(2)});
    EXPECT_EQ(ids(scene->iNode), std::vector<int32_t>{id(3)});
    EXPECT_EQ(ids(scene->subList), std::vector<int32_t>{id(4)});
    EXPECT_EQ(ids(command->refLink), std::vector<int32_t>{id(3)});
    // The referrer is known to the manager: deleting the arrow (with its source) prunes it.
    EXPECT_TRUE(root->deleteChild(start));
    EXPECT_EQ(back.findNode(id(3)), nullptr);
    EXPECT_TRUE(command->refLink.empty());
    EXPECT_TRUE(scene->iNode.empty());
  }
}

// A sound tree with one id far beyond the others (in a page of its own) reads back the same.
TEST(NodeManagerFile, AFarIdInASoundTreeIsLinked) {
  // 1200 scenes with the last one given id 5700 instead of 1200, so ids 1-1199 stay dense and one
  // lies far beyond them.
  constexpr int32_t kScenes = 1200;
  constexpr int32_t kFarId = 5700;
  std::vector<StoredNode> nodes(kScenes + 1);
  // These are the root kind and caption that createRootChart gives, as the dump test below shows.
  nodes[0].kind = 0x101;
  nodes[0].caption = "ROOT";
  // genId is one past the highest subId the scenes use.
  nodes[0].genId = kScenes + 1;
  for (int32_t i = 1; i <= kScenes; ++i) {
    StoredNode& scene = nodes[static_cast<size_t>(i)];
    scene.id = i == kScenes ? kFarId : i;
    scene.subId = i;
    // Scene 1 takes the kind the start scene has in the dump test; the others take plain kind 2.
    scene.kind = i == 1 ? 0x802 : 2;
    scene.parent = 0;
    nodes[0].subList.push_back(scene.id);
  }
  const std::string block = storedBlock(0, kFarId + 1, nodes);
  UxNodeManager back;
  ASSERT_EQ(readInto(back, block), NodeBlockRead::Complete);
  EXPECT_EQ(written(back), block);
  ASSERT_EQ(back.size(), static_cast<size_t>(kScenes + 1));
  EXPECT_EQ(ids(back.root()->subList), nodes[0].subList);
  EXPECT_EQ(back.findNode(kFarId)->parent, back.root());
  // An ordinary id is checked next to the far one, so both the dense lookup and the far lookup are
  // covered.
  EXPECT_EQ(back.findNode(7)->parent, back.root());
}

TEST(NodeManagerFile, AnEmptyBlockGivesAnEmptyTable) {
  UxNodeManager manager;
  ChartFixture f(manager);
  // An empty block with root id -1, read into a manager that already holds the fixture chart, must
  // replace that chart rather than add to it.
  EXPECT_EQ(readInto(manager, storedBlock(-1, 0, {})), NodeBlockRead::Complete);
  EXPECT_EQ(manager.size(), 0u);
  EXPECT_EQ(manager.root(), nullptr);
  EXPECT_EQ(written(manager), storedBlock(-1, 0, {}));
}

TEST(NodeManagerFile, Version100RecordsHaveNoBypassName) {
  std::vector<StoredNode> nodes = smallTree();
  // Every record is stored as version 100, which the test expects to be read without a bypass name
  // field.
  for (StoredNode& n : nodes) n.version = 100;
  nodes[2].bypass = "ignored";  // not written for version 100
  UxNodeManager manager;
  ASSERT_EQ(readInto(manager, storedBlock(0, 5, nodes)), NodeBlockRead::Complete);
  EXPECT_EQ(manager.findNode(2)->caption, "S");
  EXPECT_TRUE(manager.findNode(2)->bypassName.empty());
  EXPECT_EQ(manager.findNode(4)->commandCode(), 13);
  // The command line after the missing field still parses, so nothing after it has shifted.
  EXPECT_EQ(manager.findNode(4)->command->params, "100");
  // Written back in version 101 with an empty bypass name.
  std::vector<StoredNode> expected = smallTree();
  EXPECT_EQ(written(manager), storedBlock(0, 5, expected));
}

TEST(NodeManagerFile, ANewerRecordVersionIsRefused) {
  std::vector<StoredNode> nodes = smallTree();
  // Version 102 is expected to be refused as too new rather than as malformed, and the partly read
  // block must leave the manager empty.
  nodes[3].version = 102;
  UxNodeManager manager;
  const std::string bytes = storedBlock(0, 5, nodes);
  RecordReader in(bytes);
  try {
    readNodeBlock(in, manager);
    FAIL() << "read a record of version 102";
  } catch (const ProjectFormatException& e) {
    EXPECT_EQ(e.reason(), ProjectFormatException::Reason::TooNew);
  }
  EXPECT_EQ(manager.size(), 0u);
}

TEST(NodeManagerFile, UnresolvedIdsAreDroppedAndReported) {
  // An id -1 in a list is dropped without a word.
  std::vector<StoredNode> nodes = smallTree();
  // Complete rather than Repaired: an id of -1 counts as no entry, not as a fault.
  nodes[2].subList = {-1, 4, -1};
  UxNodeManager manager;
  EXPECT_EQ(readInto(manager, storedBlock(0, 5, nodes)), NodeBlockRead::Complete);
  EXPECT_EQ(ids(manager.findNode(2)->subList), (std::vector<int32_t>{4}));

  // An id naming no node is dropped and reported; the node holding it stays.
  nodes = smallTree();
  // No node in the five-node tree has id 77, so the read reports Repaired and keeps all five
  // nodes.
  nodes[4].refLink = {77};
  EXPECT_EQ(readInto(manager, storedBlock(0, 5, nodes)), NodeBlockRead::Repaired);
  EXPECT_EQ(manager.size(), 5u);
  EXPECT_TRUE(manager.findNode(4)->refLink.empty());

  // A node whose parent is missing goes with its subtree, and the arrows that lose an end.
  nodes = smallTree();
  // Scene 2 names a parent 99 that does not exist, and the root no longer lists it; it goes
  // together with command 4 and arrow 3, whose target it was, which leaves the root and scene 1.
  nodes[2].parent = 99;
  nodes[0].subList = {1, 3};
  EXPECT_EQ(readInto(manager, storedBlock(0, 5, nodes)), NodeBlockRead::Repaired);
  EXPECT_EQ(manager.size(), 2u);  // the root and the start scene
  EXPECT_EQ(manager.findNode(2), nullptr);
  EXPECT_EQ(manager.findNode(3), nullptr);
  EXPECT_EQ(manager.findNode(4), nullptr);
  EXPECT_TRUE(manager.findNode(1)->oNode.empty());
  EXPECT_EQ(ids(manager.root()->subList), (std::vector<int32_t>{1}));

  // A child hung below an arrow that goes that way is left without parent: refused, and never
  // a reference to the dropped arrow.
  nodes = smallTree();
  // Scene 2 is dropped as before, but command 4 now hangs under arrow 3, which goes with scene 2,
  // so the whole read is expected to throw.
  nodes[2].parent = 99;
  nodes[2].subList = {};
  nodes[0].subList = {1, 3};
  nodes[3].subList = {4};
  nodes[4].parent = 3;
  const std::string bytes = storedBlock(0, 5, nodes);
  RecordReader in(bytes);
  EXPECT_THROW(readNodeBlock(in, manager), ProjectFormatException);
  EXPECT_EQ(manager.size(), 0u);
}

TEST(NodeManagerFile, ReferrersThatWouldDeleteTheirOwnChartAreDropped) {
  std::vector<StoredNode> nodes = smallTree();
  nodes[4].refLink = {4, 2, 0, 1};  // itself, its scene, the root, another scene
  nodes[1].refLink = {4};
  UxNodeManager manager;
  ASSERT_EQ(readInto(manager, storedBlock(0, 5, nodes)), NodeBlockRead::Complete);
  // Of the four entries only scene 1 is left, and scene 1 still refers back to 4, so the two refer
  // to each other.
  EXPECT_EQ(ids(manager.findNode(4)->refLink), (std::vector<int32_t>{1}));
  EXPECT_EQ(ids(manager.findNode(1)->refLink), (std::vector<int32_t>{4}));
  // Deleting the command now deletes the start scene, and its arrow, but not its own chart.
  UxChartNode* scene = manager.findNode(2);
  // Deleting command 4 follows its refLink to scene 1 and from scene 1 to its outgoing arrow 3;
  // scene 1's refLink back to 4 finds 4 already dying and stops there.
  ASSERT_TRUE(scene->deleteChild(manager.findNode(4)));
  EXPECT_EQ(manager.findNode(1), nullptr);
  EXPECT_EQ(manager.findNode(3), nullptr);
  // Two nodes remain: the root and scene 2.
  EXPECT_EQ(manager.size(), 2u);
  EXPECT_TRUE(scene->iNode.empty());
}

TEST(NodeManagerFile, AllocationWrapsAndSkipsIdsInUse) {
  UxNodeManager manager;
  // The stored counter of -2 shows where the allocator starts and how it wraps.
  ASSERT_EQ(readInto(manager, storedBlock(0, -2, smallTree())), NodeBlockRead::Complete);
  EXPECT_EQ(manager.allocateNode()->nodeId, -2);
  // After -2 the counter moves to -1, which is never an id, then wraps to 0 and skips the taken
  // 0-4.
  EXPECT_EQ(manager.allocateNode()->nodeId, 5);  // -1 is never an id; 0-4 are taken
  EXPECT_EQ(manager.idCounter(), 6);
}

// A malformed-tree case: its name, the text its error must contain, and the change made to
// smallTree's nodes and to the root and counter ids.
struct MalformedCase {
  const char* what;
  const char* fault;  // the text naming it
  // idRoot and idCounter are passed so that a case could change them; none of the cases below
  // does.
  std::function<void(std::vector<StoredNode>&, int32_t& idRoot, int32_t& idCounter)> change;
};

TEST(NodeManagerFile, MalformedTreesAreRefused) {
  const MalformedCase cases[] = {
      {"duplicate id", scenario_texts::kDuplicateId, [](auto& n, auto&, auto&) { n[4].id = 3; }},
      {"record of id -1", scenario_texts::kReservedId, [](auto& n, auto&, auto&) { n[4].id = -1; }},
      {"root with a parent", scenario_texts::kRootHasParent,
       [](auto& n, auto&, auto&) { n[0].parent = 2; }},
      {"node without parent", scenario_texts::kNoParent,
       [](auto& n, auto&, auto&) { n[4].parent = -1; }},
      {"child missing from its parent's list", scenario_texts::kNotAChild,
       [](auto& n, auto&, auto&) { n[2].subList = {}; }},
      {"child listed by another node", scenario_texts::kWrongParent,
       [](auto& n, auto&, auto&) { n[1].subList = {4}; }},
      {"child listed twice", scenario_texts::kSeveralParents,
       [](auto& n, auto&, auto&) {
         n[2].subList = {4, 4};
       }},
      {"cycle of parents", scenario_texts::kUnreachable,
       [](auto& n, auto&, auto&) {
         // Scenes 1 and 2 are each other's child, away from the root.
         n[0].subList = {3};
         n[1].parent = 2;
         n[2].parent = 1;
         n[1].subList = {2};
         n[2].subList = {4, 1};
       }},
      {"arrow with two targets", scenario_texts::kLinkMismatch,
       [](auto& n, auto&, auto&) {
         // Arrow 3 lists two targets while scene 1 lists it as incoming, so the two ends no longer
         // match.
         n[3].oNode = {2, 1};
         n[1].iNode = {3};
       }},
      {"arrow from a node of another chart", scenario_texts::kArrowEnds,
       [](auto& n, auto&, auto&) {
         n[3].iNode = {4};
         n[4].oNode = {3};
         n[1].oNode = {};
       }},
      {"arrow its source does not list", scenario_texts::kArrowEnds,
       [](auto& n, auto&, auto&) { n[1].oNode = {}; }},
      {"arrow listed twice", scenario_texts::kLinkMismatch,
       [](auto& n, auto&, auto&) {
         // Scene 2 lists arrow 3 twice in its iNode.
         n[2].iNode = {3, 3};
       }},
      {"connection that is not an arrow", scenario_texts::kLinkMismatch,
       [](auto& n, auto&, auto&) {
         // Scene 1's oNode also names scene 2 directly, which is a connection that is not an
         // arrow.
         n[1].oNode = {3, 2};
       }},
      {"arrow with a child", scenario_texts::kArrowChildren,
       [](auto& n, auto&, auto&) {
         // Command 4 is moved under arrow 3 consistently in both directions, so only the rule
         // against arrow children can reject it.
         n[3].subList = {4};
         n[4].parent = 3;
         n[2].subList = {};
       }},
  };
  for (const MalformedCase& c : cases) {
    std::vector<StoredNode> nodes = smallTree();
    // The root id and the counter of the unchanged smallTree block.
    int32_t idRoot = 0, idCounter = 5;
    c.change(nodes, idRoot, idCounter);
    UxNodeManager manager;
    const std::string bytes = storedBlock(idRoot, idCounter, nodes);
    RecordReader in(bytes);
    try {
      readNodeBlock(in, manager);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ProjectFormatException& e) {
      EXPECT_EQ(e.reason(), ProjectFormatException::Reason::Malformed) << c.what;
      const std::string fault(c.fault);
      // Only the fault text up to its first '%' is looked for in the message, so whatever follows
      // it need not appear literally.
      EXPECT_NE(e.message().str().find(fault.substr(0, fault.find('%'))), std::string::npos)
          << c.what;
    }
    EXPECT_EQ(manager.size(), 0u) << c.what;
    EXPECT_EQ(manager.root(), nullptr) << c.what;
  }
}

TEST(NodeManagerFile, TruncatedOrOversizedBlocksAreRefusedAtEveryOffset) {
  UxNodeManager source;
  ChartFixture f(source);
  const std::string whole = written(source);
  // Every strict prefix of a sound block, from zero bytes up to one byte short, must throw and
  // leave the manager empty.
  for (size_t length = 0; length < whole.size(); ++length) {
    UxNodeManager manager;
    RecordReader in(std::string_view(whole).substr(0, length));
    EXPECT_THROW(readNodeBlock(in, manager), ProjectFormatException) << "cut at " << length;
    EXPECT_EQ(manager.size(), 0u);
  }
  // Counts and lengths far beyond the bytes present are refused before anything is allocated.
  const size_t countAt = 8, firstRecord = 12, captionAt = firstRecord + 76;
  for (size_t at : {countAt, captionAt, firstRecord + 80 + 5 + 5 + 5 + 4 + 5 /*iNode count*/}) {
    std::string bytes = whole;
    // The same four bytes are written over each of the three fields in turn.
    bytes.replace(at, 4, "\xff\xff\xff\x7f");
    UxNodeManager manager;
    RecordReader in(bytes);
    EXPECT_THROW(readNodeBlock(in, manager), ProjectFormatException) << "at " << at;
  }
}

TEST(NodeManager, EnumerationsFilterByKindAndAttributes) {
  UxNodeManager manager;
  ChartFixture f(manager);
  f.epilogue->kind |= kNodeInvalid;
  std::vector<UxChartNode*> found;
  EXPECT_EQ(manager.scenesNamed(f.prologue->caption, found), 2);  // the scene and its link
  found.clear();
  EXPECT_EQ(manager.nonLinkScenes(found), 3);
  found.clear();
  EXPECT_EQ(manager.activeScenes(found), 1);
  EXPECT_EQ(found.front(), f.prologue);
  found.clear();
  EXPECT_EQ(manager.activeCommands(found), 3);
  found.clear();
  const int32_t codes[] = {228, 220, 999};
  // Codes 228 and 220 are found while 999 matches nothing, and the results come in the fixture's
  // order: the layout node, then the branch node.
  EXPECT_EQ(manager.nodesWithCodes(codes, true, found), 2);
  EXPECT_EQ(found, (std::vector<UxChartNode*>{f.layout, f.branch}));
}

TEST(NodeManager, DumpPrintsEveryNodeByIds) {
  UxNodeManager manager;
  // createRootChart gives the root 0 and its start scene 1, which is all the dump holds.
  manager.createRootChart();
  FCString text;
  manager.dump(text);
  const std::string dash =
      "\n-----------------------------------------------------------------------";
  const std::string expected =
      dash + "\nUxNodeManager (normal)" + dash + "\nROOT: 0" +
      "\n\n  node id: 0 (0x00000000)\n   sub id: 0 (0x00000000)\n     kind: 257 (0x00000101)"
      "\n  surf id: 0 (0x00000000)\n    flags: 0 (0x00000000)\n   parent: n/a"
      "\n     rect: 0,0 (96x48)\n  rcStart: 0,0 (0x0)\n    rcEnd: 0,0 (0x0)"
      "\n  caption: ROOT\n  explain: \n    genId: 2 (0x00000002)"
      "\n    iNode: n/a\n    oNode: n/a\n  refLink: n/a\n  subList: 1" +
      "\n\n  node id: 1 (0x00000001)\n   sub id: 1 (0x00000001)\n     kind: 2050 (0x00000802)"
      "\n  surf id: 0 (0x00000000)\n    flags: 0 (0x00000000)\n   parent: 0 (0x00000000)"
      "\n     rect: 16,16 (96x48)\n  rcStart: 0,0 (0x0)\n    rcEnd: 0,0 (0x0)"
      "\n  caption: " +
      cp932("開始") +
      "\n  explain: \n    genId: 1 (0x00000001)"
      "\n    iNode: n/a\n    oNode: n/a\n  refLink: n/a\n  subList: n/a";
  // The dump is compared byte for byte: the header, the root id, then each node's fields, with
  // numbers in decimal and hex and n/a for an empty list or a missing parent.
  EXPECT_EQ(text.str(), expected);
}

}  // namespace

}  // namespace yumetsu
