#include "scenario/stored_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "scenario/project_format_error.h"
#include "scenario/record_reader.h"
#include "scenario/record_writer.h"
#include "scenario/tests/stored_block.h"
#include "scenario/ux_node_manager.h"

namespace {

StoredTree treeOf(const std::vector<StoredNode>& nodes) {
  StoredTree tree;
  for (const StoredNode& n : nodes) {
    StoredLinks links;
    links.parent = n.parent;
    links.first = static_cast<uint32_t>(tree.pool().size());
    int list = 0;
    for (const auto* ids : {&n.iNode, &n.oNode, &n.refLink, &n.subList}) {
      links.counts[list++] = static_cast<uint32_t>(ids->size());
      tree.pool().insert(tree.pool().end(), ids->begin(), ids->end());
    }
    tree.add(n.id, (n.kind & 0xFF) == NODE_ARROW, links);
  }
  return tree;
}

// What the manager's reader makes of a block: refused, or read with or without drops, and
// whether it writes back the very same block.
struct ReadOutcome {
  bool refused = false;
  bool complete = false;
  bool sameBytes = false;
};

ReadOutcome readBack(const std::string& block) {
  ReadOutcome outcome;
  UxNodeManager manager;
  RecordReader in(block);
  try {
    outcome.complete = manager.read(in) == UxNodeManager::kReadComplete;
  } catch (const ProjectFormatException&) {
    outcome.refused = true;
    return outcome;
  }
  std::string written;
  RecordWriter out(written);
  manager.write(out);
  out.flush();
  outcome.sameBytes = written == block;
  return outcome;
}

struct TreeCase {
  const char* what;
  bool taken;  // whether the check takes it as it stands
  std::function<void(std::vector<StoredNode>&, int32_t& idRoot, int32_t& idCounter)> change;
};

// Gives every node but the root a new id (the editor's ids after deletions have gaps).
void renumber(std::vector<StoredNode>& nodes, const std::function<int32_t(int32_t)>& newId) {
  auto map = [&](int32_t id) { return id <= 0 ? id : newId(id); };
  for (StoredNode& n : nodes) {
    n.id = map(n.id);
    n.parent = map(n.parent);
    for (auto* list : {&n.iNode, &n.oNode, &n.refLink, &n.subList})
      for (int32_t& id : *list) id = map(id);
  }
}

// The check takes a tree only when the reader's general path would take it unchanged: every
// tree it takes reads completely and writes back byte for byte, and it leaves every tree the
// general path repairs or refuses to that path.
TEST(StoredTree, TakesExactlyTheTreesThatNeedNoRepair) {
  const TreeCase cases[] = {
      {"the small tree", true, [](auto&, auto&, auto&) {}},
      {"ids with gaps", true, [](auto& n, auto&, auto& counter) {
         renumber(n, [](int32_t id) { return 3 * id + 7; });
         counter = 100;
       }},
      {"a parent of a higher id than its child", true, [](auto& n, auto&, auto& counter) {
         renumber(n, [](int32_t id) { return id == 2 ? 50 : id; });
         counter = 51;
       }},
      {"referrers naming other nodes", true, [](auto& n, auto&, auto&) {
         n[4].refLink = {1, 3};
         n[1].refLink = {4};
       }},
      {"ids spread too far to index", false, [](auto& n, auto&, auto& counter) {
         renumber(n, [](int32_t id) { return id * 100000; });
         counter = 1000000;
       }},
      {"a none id in a list", false, [](auto& n, auto&, auto&) { n[2].subList = {-1, 4}; }},
      {"an id naming no record", false, [](auto& n, auto&, auto&) { n[4].refLink = {77}; }},
      {"a missing parent", false, [](auto& n, auto&, auto&) {
         n[2].parent = 99;
         n[0].subList = {1, 3};
       }},
      {"a referrer naming itself", false, [](auto& n, auto&, auto&) { n[4].refLink = {4}; }},
      {"a referrer naming its scene", false, [](auto& n, auto&, auto&) { n[4].refLink = {1, 2}; }},
      {"a referrer naming the root", false, [](auto& n, auto&, auto&) { n[4].refLink = {0}; }},
      {"root not at id 0", false, [](auto&, auto& root, auto&) { root = 1; }},
      {"root with a parent", false, [](auto& n, auto&, auto&) { n[0].parent = 2; }},
      {"node without parent", false, [](auto& n, auto&, auto&) { n[4].parent = -1; }},
      {"child missing from its parent's list", false, [](auto& n, auto&, auto&) { n[2].subList = {}; }},
      {"child listed by another node", false, [](auto& n, auto&, auto&) { n[1].subList = {4}; }},
      {"child listed twice", false, [](auto& n, auto&, auto&) { n[2].subList = {4, 4}; }},
      {"cycle of parents", false, [](auto& n, auto&, auto&) {
         n[0].subList = {3};
         n[1].parent = 2;
         n[2].parent = 1;
         n[1].subList = {2};
         n[2].subList = {4, 1};
       }},
      {"arrow with two targets", false, [](auto& n, auto&, auto&) {
         n[3].oNode = {2, 1};
         n[1].iNode = {3};
       }},
      {"arrow from a node of another chart", false, [](auto& n, auto&, auto&) {
         n[3].iNode = {4};
         n[4].oNode = {3};
         n[1].oNode = {};
       }},
      {"arrow its source does not list", false, [](auto& n, auto&, auto&) { n[1].oNode = {}; }},
      {"arrow listed twice", false, [](auto& n, auto&, auto&) { n[2].iNode = {3, 3}; }},
      {"connection that is not an arrow", false, [](auto& n, auto&, auto&) { n[1].oNode = {3, 2}; }},
      {"arrow between arrows", false, [](auto& n, auto&, auto&) {
         n[3].iNode = {3};
         n[1].oNode = {};
       }},
      {"arrow with a child", false, [](auto& n, auto&, auto&) {
         n[3].subList = {4};
         n[4].parent = 3;
         n[2].subList = {};
       }},
      {"id counter not above every id", false, [](auto&, auto&, auto& counter) { counter = 4; }},
  };
  for (const TreeCase& c : cases) {
    std::vector<StoredNode> nodes = smallTree();
    int32_t idRoot = 0, idCounter = 5;
    c.change(nodes, idRoot, idCounter);
    // In ascending id order, as the editor writes them (and writes them back).
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const StoredNode& a, const StoredNode& b) { return a.id < b.id; });
    // The check gives the same answer with its parts one after the other or side by side.
    StoredTree sideBySide = treeOf(nodes);
    EXPECT_EQ(sideBySide.check(idRoot, idCounter, StoredTree::Threads::Two), c.taken) << c.what;
    StoredTree tree = treeOf(nodes);
    const bool taken = tree.check(idRoot, idCounter, StoredTree::Threads::One);
    EXPECT_EQ(taken, c.taken) << c.what;
    const ReadOutcome outcome = readBack(storedBlock(idRoot, idCounter, nodes));
    if (!taken) continue;  // the general path decides; its own tests say how
    EXPECT_TRUE(!outcome.refused && outcome.complete && outcome.sameBytes) << c.what;
    // Every stored id names its record, and each record its parent's.
    for (size_t i = 0; i < nodes.size(); ++i) {
      const uint32_t index = tree.indexOf(nodes[i].id);
      ASSERT_EQ(index, i) << c.what;
      const uint32_t parent = tree.parentIndex(index);
      if (nodes[i].parent == -1) {
        EXPECT_EQ(parent, StoredTree::kNone) << c.what;
      } else {
        ASSERT_LT(parent, nodes.size()) << c.what;
        EXPECT_EQ(nodes[parent].id, nodes[i].parent) << c.what;
      }
    }
  }
}

TEST(StoredTree, NoRecordsMakeAnEmptyTree) {
  StoredTree tree;
  EXPECT_TRUE(tree.check(-1, 0));
}

}  // namespace
