/*
 * Tests readNodeBlock on stored node blocks built from smallTree and edited case by case. readBack
 * reads a block into a fresh UxNodeManager, writes the manager back and compares bytes. A block
 * that reads without complaint but does not write back identically therefore counts as tidied. One
 * table covers sound trees with any ids, trees the reader mends and trees it refuses, while the
 * other tests check the wording of repairs, the cap on listed repairs and the empty tree.
 */
#include "scenario/project_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "scenario/project_format_error.h"
#include "scenario/record_reader.h"
#include "scenario/record_writer.h"
#include "scenario/tests/stored_block.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// What the reader makes of a block.
enum class Outcome {
  AsStored,  // read completely; writes back the very same block
  Tidied,    // read completely, but something the tree may not hold was dropped without a word
  Repaired,  // something was mended (the caller says so)
  Refused,   // ProjectFormatException
};

// A refused block must leave the manager empty; a repaired one is classified from the return value
// alone and is not compared with the block.
Outcome readBack(const std::string& block) {
  UxNodeManager manager;
  RecordReader in(block);
  NodeBlockRead read;
  try {
    read = readNodeBlock(in, manager);
  } catch (const ProjectFormatException&) {
    EXPECT_EQ(manager.size(), 0u);  // nothing of a refused block is kept
    return Outcome::Refused;
  }
  if (read == NodeBlockRead::Repaired) return Outcome::Repaired;
  std::string written;
  RecordWriter out(written);
  manager.write(out);
  out.flush();
  return written == block ? Outcome::AsStored : Outcome::Tidied;
}

// One named edit of smallTree with its expected outcome; change receives the nodes and may also
// move the root id and the id counter.
struct TreeCase {
  const char* what;
  Outcome outcome;
  std::function<void(std::vector<StoredNode>&, int32_t& idRoot, int32_t& idCounter)> change;
};

// Gives every node but the root a new id (the editor's ids after deletions have gaps).
void renumber(std::vector<StoredNode>& nodes, const std::function<int32_t(int32_t)>& newId) {
  // Ids of 0 or below keep their value, so root 0 and the none id -1 survive any mapping.
  auto map = [&](int32_t id) { return id <= 0 ? id : newId(id); };
  for (StoredNode& n : nodes) {
    n.id = map(n.id);
    n.parent = map(n.parent);
    for (auto* list : {&n.iNode, &n.oNode, &n.refLink, &n.subList})
      for (int32_t& id : *list) id = map(id);
  }
}

// Every block takes the one path (read, link, repair when needed, check): a sound tree comes
// back as stored, whatever its ids; a tree with dangling ids is repaired; a malformed one is
// refused.
TEST(ProjectReader, EveryTreeTakesTheOnePath) {
  const TreeCase cases[] = {
      {"the small tree", Outcome::AsStored, [](auto&, auto&, auto&) {}},
      {"ids with gaps", Outcome::AsStored,
       [](auto& n, auto&, auto& counter) {
         // Maps ids 1 to 4 to 10, 13, 16 and 19; the counter, 100, stays above them all.
         renumber(n, [](int32_t id) { return 3 * id + 7; });
         counter = 100;
       }},
      {"a parent of a higher id than its child", Outcome::AsStored,
       [](auto& n, auto&, auto& counter) {
         // Node 2 becomes 50, above the ids of its children, and the counter becomes 51, one past
         // it.
         renumber(n, [](int32_t id) { return id == 2 ? 50 : id; });
         counter = 51;
       }},
      {"referrers naming other nodes", Outcome::AsStored,
       [](auto& n, auto&, auto&) {
         n[4].refLink = {1, 3};
         n[1].refLink = {4};
       }},
      {"ids spread far apart", Outcome::AsStored,
       [](auto& n, auto&, auto& counter) {
         // Ids become 100000 to 400000, and the counter of 1000000 lies above all of them.
         renumber(n, [](int32_t id) { return id * 100000; });
         counter = 1000000;
       }},
      {"a none id in a list", Outcome::Tidied,
       [](auto& n, auto&, auto&) {
         // The -1 is dropped on read, so the block written back differs from the one stored.
         n[2].subList = {-1, 4};
       }},
      {"an id naming no record", Outcome::Repaired,
       [](auto& n, auto&, auto&) { n[4].refLink = {77}; }},
      {"a missing parent", Outcome::Repaired,
       [](auto& n, auto&, auto&) {
         // Node 2 names parent 99, which has no record, and the root no longer lists node 2, so
         // the reader must mend the tree rather than refuse it.
         n[2].parent = 99;
         n[0].subList = {1, 3};
       }},
      {"a referrer naming itself", Outcome::Tidied,
       [](auto& n, auto&, auto&) { n[4].refLink = {4}; }},
      {"a referrer naming its scene", Outcome::Tidied,
       [](auto& n, auto&, auto&) {
         // Node 4 lists its own parent, node 2, besides node 1; that reference is dropped without
         // a repair.
         n[4].refLink = {1, 2};
       }},
      {"a referrer naming the root", Outcome::Tidied,
       [](auto& n, auto&, auto&) { n[4].refLink = {0}; }},
      {"root named by another id", Outcome::Repaired, [](auto&, auto& root, auto&) { root = 1; }},
      {"root of another id than 0", Outcome::AsStored,
       [](auto& n, auto& root, auto& counter) {
         // Shifts every id by 10 except -1 in id and parent, giving root 10 and counter 20 over a
         // tree that is still sound.
         for (StoredNode& node : n)
           for (int32_t* id : {&node.id, &node.parent})
             if (*id != -1) *id += 10;
         for (StoredNode& node : n)
           for (auto* list : {&node.iNode, &node.oNode, &node.refLink, &node.subList})
             for (int32_t& id : *list) id += 10;
         root = 10;
         counter = 20;
       }},
      {"arrow without target", Outcome::Repaired,
       [](auto& n, auto&, auto&) {
         // Arrow 3 loses its target on both sides, so neither end refers to it any more.
         n[3].oNode = {};
         n[2].iNode = {};
       }},
      {"arrow without source", Outcome::Repaired,
       [](auto& n, auto&, auto&) {
         // Arrow 3 loses its source on both sides.
         n[3].iNode = {};
         n[1].oNode = {};
       }},
      {"root with a parent", Outcome::Refused, [](auto& n, auto&, auto&) { n[0].parent = 2; }},
      {"node without parent", Outcome::Refused, [](auto& n, auto&, auto&) { n[4].parent = -1; }},
      {"child missing from its parent's list", Outcome::Refused,
       [](auto& n, auto&, auto&) { n[2].subList = {}; }},
      {"child listed by another node", Outcome::Refused,
       [](auto& n, auto&, auto&) { n[1].subList = {4}; }},
      {"child listed twice", Outcome::Refused,
       [](auto& n, auto&, auto&) {
         n[2].subList = {4, 4};
       }},
      {"cycle of parents", Outcome::Refused,
       [](auto& n, auto&, auto&) {
         // Nodes 1 and 2 name and list each other as parent, so neither leads up to the root.
         n[0].subList = {3};
         n[1].parent = 2;
         n[2].parent = 1;
         n[1].subList = {2};
         n[2].subList = {4, 1};
       }},
      {"arrow with two targets", Outcome::Refused,
       [](auto& n, auto&, auto&) {
         // Arrow 3 gets two targets, 2 and 1, and node 1 lists it as incoming.
         n[3].oNode = {2, 1};
         n[1].iNode = {3};
       }},
      {"arrow from a node of another chart", Outcome::Refused,
       [](auto& n, auto&, auto&) {
         // Node 4, which lies below node 2, becomes the arrow's source instead of node 1.
         n[3].iNode = {4};
         n[4].oNode = {3};
         n[1].oNode = {};
       }},
      {"arrow its source does not list", Outcome::Refused,
       [](auto& n, auto&, auto&) { n[1].oNode = {}; }},
      {"arrow listed twice", Outcome::Refused,
       [](auto& n, auto&, auto&) {
         n[2].iNode = {3, 3};
       }},
      {"connection that is not an arrow", Outcome::Refused,
       [](auto& n, auto&, auto&) {
         // Node 1's outgoing list also names node 2 directly, and node 2 is not an arrow.
         n[1].oNode = {3, 2};
       }},
      {"arrow between arrows", Outcome::Refused,
       [](auto& n, auto&, auto&) {
         // Arrow 3 names itself as its source.
         n[3].iNode = {3};
         n[1].oNode = {};
       }},
      {"arrow with a child", Outcome::Refused,
       [](auto& n, auto&, auto&) {
         // Node 4 is moved under arrow 3.
         n[3].subList = {4};
         n[4].parent = 3;
         n[2].subList = {};
       }},
      {"id counter not above every id", Outcome::Repaired,
       [](auto&, auto&, auto& counter) { counter = 4; }},
  };
  for (const TreeCase& c : cases) {
    std::vector<StoredNode> nodes = smallTree();
    int32_t idRoot = 0, idCounter = 5;
    c.change(nodes, idRoot, idCounter);
    // In ascending id order, as the editor writes them (and writes them back).
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const StoredNode& a, const StoredNode& b) { return a.id < b.id; });
    // Rebuilds the block from the edited records and compares the outcome, naming the case on a
    // mismatch.
    EXPECT_EQ(readBack(storedBlock(idRoot, idCounter, nodes)), c.outcome) << c.what;
  }
}

// Every mend is named, and what the mended tree writes reads back as sound.
TEST(ProjectReader, EveryRepairIsNamedAndTheMendedTreeIsSound) {
  // A repair case: the edit, and the text of the line the repair must produce.
  struct RepairCase {
    const char* what;
    const char* named;  // UTF-8
    std::function<void(std::vector<StoredNode>&, int32_t& idRoot, int32_t& idCounter)> change;
  };
  const RepairCase cases[] = {
      {"root named by another id", "ルートノードのIDが 1 となっていましたが、親のないノード 0 をルートにしました。",
       [](auto&, auto& root, auto&) { root = 1; }},
      {"arrow without target", "矢印ノード 3 は始点か終点がないため、取り除きました。",
       [](auto& n, auto&, auto&) {
         n[3].oNode = {};
         n[2].iNode = {};
       }},
      {"id counter at an id in use", "IDカウンタ 4 がノードID 4 以下だったため、5 に上げました。",
       [](auto&, auto&, auto& counter) { counter = 4; }},
      {"missing parent", "ノード 2 の親 99 がないため、このノードとその下のノードを取り除きました。",
       [](auto& n, auto&, auto&) {
         n[2].parent = 99;
         n[0].subList = {1, 3};
       }},
      {"id naming no record", "ノード 4 が参照するノード 77 がないため、その参照を取り除きました。",
       [](auto& n, auto&, auto&) { n[4].refLink = {77}; }},
  };
  for (const RepairCase& c : cases) {
    std::vector<StoredNode> nodes = smallTree();
    int32_t idRoot = 0, idCounter = 5;
    c.change(nodes, idRoot, idCounter);
    const std::string block = storedBlock(idRoot, idCounter, nodes);
    UxNodeManager manager;
    ProjectRepairs repairs;
    RecordReader in(block);
    // Passing repairs collects each mend; the return value alone says only that some mend
    // happened.
    ASSERT_EQ(readNodeBlock(in, manager, &repairs), NodeBlockRead::Repaired) << c.what;
    const std::vector<FCString> lines = repairs.lines();
    // The repair lines are held in cp932, so the expected UTF-8 text is converted before the
    // search.
    EXPECT_NE(std::find(lines.begin(), lines.end(), FCString(utf8ToCp932(c.named).text)),
              lines.end())
        << c.what;
    std::string written;
    RecordWriter out(written);
    manager.write(out);
    out.flush();
    // The mended tree must write a block that reads back identically with no further mends.
    EXPECT_EQ(readBack(written), Outcome::AsStored) << c.what;
  }
}

// Each of the 150 dangling references counts as a repair, but only 100 lines are listed, plus one
// line for the other 50: 100 + 1 = 101 lines.
TEST(ProjectReader, BeyondAHundredMendsTheRestAreCounted) {
  std::vector<StoredNode> nodes = smallTree();
  for (int32_t id = 1000; id < 1150; ++id) nodes[4].refLink.push_back(id);
  const std::string block = storedBlock(0, 5, nodes);
  UxNodeManager manager;
  ProjectRepairs repairs;
  RecordReader in(block);
  ASSERT_EQ(readNodeBlock(in, manager, &repairs), NodeBlockRead::Repaired);
  EXPECT_EQ(repairs.count(), 150u);
  const std::vector<FCString> lines = repairs.lines();
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines.back(), FCString(utf8ToCp932("ほかに 50 件の修復を行いました。").text));
}

TEST(ProjectReader, NoRecordsMakeAnEmptyTree) {
  // Root -1 with counter 0 and no records is a valid empty tree that writes back unchanged.
  EXPECT_EQ(readBack(storedBlock(-1, 0, {})), Outcome::AsStored);
}

}  // namespace

}  // namespace yumetsu
