/*
 * Tests UxNodeList, an ordered list of node pointers, through a fixture whose manager allocates
 * twelve nodes the tests address by index 0-11. Every check reads the list back through ids(),
 * which makes iteration, count() and at() agree with each other and probes at() just past both
 * ends. The cases cover appending past the inline entry into a growing block, removal at each
 * position, retain, moves and reserve.
 */
#include "scenario/ux_node_list.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

class UxNodeListTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The tests compare node ids with indices into nodes_, so they rely on the nth allocation from
    // a fresh manager getting id n.
    for (int i = 0; i < 12; ++i) nodes_.push_back(manager_.allocateNode());
  }

  // The list as node ids, first to last, read through begin/end and through at().
  static std::vector<int32_t> ids(const UxNodeList& list) {
    std::vector<int32_t> out;
    for (const UxChartNode* node : list) out.push_back(node->nodeId);
    EXPECT_EQ(static_cast<int>(out.size()), list.count());
    for (int i = 0; i < list.count(); ++i)
      EXPECT_EQ(list.at(i)->nodeId, out[static_cast<size_t>(i)]);
    // Out-of-range at() on either side is expected to give nullptr; on an empty list this also
    // checks at(0).
    EXPECT_EQ(list.at(list.count()), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    return out;
  }

  // A list holding the nodes of ids, in that order.
  void fill(UxNodeList& list, std::initializer_list<int> which) {
    // Each id is an index into nodes_, so it must lie in 0-11.
    for (int id : which) list.append(nodes_[static_cast<size_t>(id)]);
  }

  UxNodeManager manager_;
  std::vector<UxChartNode*> nodes_;
};

TEST_F(UxNodeListTest, KeepsOrderAcrossTheInlineEntryAndGrowth) {
  UxNodeList list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.first(), nullptr);
  EXPECT_EQ(list.last(), nullptr);
  list.append(nullptr);  // ignored
  EXPECT_TRUE(list.empty());
  std::vector<int32_t> expected;
  for (int i = 0; i < 12; ++i) {  // inline, then a block that grows twice
    list.append(nodes_[static_cast<size_t>(i)]);
    expected.push_back(i);
    // ASSERT rather than EXPECT, so the first size at which the order breaks stops the test
    // instead of failing at every later size.
    ASSERT_EQ(ids(list), expected);
  }
  EXPECT_EQ(list.first(), nodes_[0]);
  EXPECT_EQ(list.last(), nodes_[11]);
  list.clear();
  EXPECT_TRUE(list.empty());
  // Refilling after clear() shows the cleared list still takes appends.
  fill(list, {5});
  EXPECT_EQ(ids(list), std::vector<int32_t>{5});
}

TEST_F(UxNodeListTest, RemovesAndRetainsInOrder) {
  struct Case {
    std::initializer_list<int> start;
    int removed;
    bool found;
    std::vector<int32_t> after;
  };
  // Each case gives the starting ids, the node removed, whether remove() reports finding it, and
  // the ids left.
  const Case cases[] = {
      {{3}, 3, true, {}},  // the inline entry
      {{3}, 4, false, {3}},
      {{}, 4, false, {}},
      {{1, 2, 3}, 1, true, {2, 3}},        // first of a block
      {{1, 2, 3}, 2, true, {1, 3}},        // middle
      {{1, 2, 3}, 3, true, {1, 2}},        // last
      {{1, 2, 1, 2}, 2, true, {1, 1, 2}},  // only the first entry holding it
      {{1, 2}, 2, true, {1}},              // a block down to one entry stays usable
  };
  for (const Case& c : cases) {
    UxNodeList list;
    fill(list, c.start);
    EXPECT_EQ(list.remove(nodes_[static_cast<size_t>(c.removed)]), c.found);
    EXPECT_EQ(ids(list), c.after);
    // Appending after each removal checks that the end is still tracked; e.g. {1, 2, 3} less 2,
    // then 9, gives {1, 3, 9}.
    list.append(nodes_[9]);  // still appends after the removal
    std::vector<int32_t> appended = c.after;
    appended.push_back(9);
    EXPECT_EQ(ids(list), appended);
  }

  UxNodeList single;
  fill(single, {4});
  // retain keeps the nodes the predicate accepts, so rejecting the single inline entry must empty
  // the list.
  single.retain([&](UxChartNode* node) { return node != nodes_[4]; });
  EXPECT_TRUE(single.empty());
  fill(single, {4});
  single.retain([](UxChartNode*) { return true; });
  EXPECT_EQ(ids(single), std::vector<int32_t>{4});

  UxNodeList many;
  fill(many, {0, 1, 2, 3, 4, 5});
  // Odd ids survive: {0, 1, 2, 3, 4, 5} becomes {1, 3, 5}, so after compaction node 5 sits at
  // index 2.
  many.retain([&](UxChartNode* node) { return node->nodeId % 2 == 1; });
  EXPECT_EQ(ids(many), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(many.occurrences(nodes_[3]), 1);
  EXPECT_EQ(many.indexOf(nodes_[5]), 2);
  EXPECT_FALSE(many.contains(nodes_[0]));
}

TEST_F(UxNodeListTest, MovesHandTheEntriesOver) {
  for (std::initializer_list<int> start : {std::initializer_list<int>{}, {7}, {1, 2, 3, 4, 5}}) {
    UxNodeList source;
    fill(source, start);
    const std::vector<int32_t> expected = ids(source);
    // Moves from an empty list, an inline-only list and a block-backed list; the source must end
    // empty each time.
    UxNodeList moved(std::move(source));
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(ids(moved), expected);
    UxNodeList assigned;
    fill(assigned, {8, 9});  // its own block is given back
    assigned = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(ids(assigned), expected);
  }
}

TEST_F(UxNodeListTest, ReservedRoomHoldsTheEntries) {
  // Appends stop at the twelve nodes that exist, so reserving 40 must not show up as extra
  // entries.
  for (uint32_t room : {0u, 1u, 2u, 40u}) {
    UxNodeList list;
    list.reserve(room);
    std::vector<int32_t> expected;
    for (uint32_t i = 0; i < room && i < 12; ++i) {
      list.append(nodes_[i]);
      expected.push_back(static_cast<int32_t>(i));
    }
    EXPECT_EQ(ids(list), expected);
  }
}

}  // namespace

}  // namespace yumetsu
