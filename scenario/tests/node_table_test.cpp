#include "scenario/node_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

std::vector<int32_t> order(const NodeTable& table) {
  std::vector<int32_t> ids;
  table.forEach([&](const UxChartNode& node) { ids.push_back(node.nodeId); });
  return ids;
}

TEST(NodeTable, VisitsEveryIdInAscendingSignedOrder) {
  UxNodeManager manager;
  NodeTable table;
  auto add = [&](int32_t id) { return table.emplace(id, manager) != nullptr; };
  for (int32_t id : {6000, -3, 0, 2000000000, 1, 2, INT32_MIN}) EXPECT_TRUE(add(id)) << id;
  EXPECT_FALSE(add(1));  // taken
  EXPECT_EQ(table.size(), 7u);
  EXPECT_EQ(order(table), (std::vector<int32_t>{INT32_MIN, -3, 0, 1, 2, 6000, 2000000000}));
  for (int32_t id = 3; id < 5000; ++id) ASSERT_TRUE(add(id));
  EXPECT_EQ(table.find(6000)->nodeId, 6000);
  EXPECT_EQ(table.find(4999)->nodeId, 4999);
  EXPECT_EQ(table.find(5000), nullptr);
  EXPECT_TRUE(table.erase(6000));
  EXPECT_FALSE(table.erase(6000));
  EXPECT_TRUE(table.erase(-3));
  EXPECT_EQ(table.size(), 5002u);
  const std::vector<int32_t> ids = order(table);
  EXPECT_EQ(ids.front(), INT32_MIN);
  EXPECT_EQ(ids[1], 0);
  EXPECT_EQ(ids.back(), 2000000000);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  table.clear();
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.find(0), nullptr);
}

// Ids too scattered for pages of their own wait in the map, visited in order between the
// pages, and move into a page once the table holds enough nodes for it.
TEST(NodeTable, ScatteredIdsWaitInTheMapUntilTheirPageIsMade) {
  UxNodeManager manager;
  NodeTable table;
  std::vector<int32_t> expected;
  // One id in each of 40 pages, the highest first: the lower ids go to the map.
  for (int32_t k = 39; k >= 0; --k) {
    ASSERT_NE(table.emplace(k * 5000, manager), nullptr);
    expected.insert(expected.begin(), k * 5000);
  }
  EXPECT_LT(table.pagesHeld(), 40u);
  EXPECT_EQ(order(table), expected);
  for (int32_t id = 1; id < 40 * 5000; ++id) {  // fills the pages between them
    if (id % 5000 == 0) continue;
    ASSERT_NE(table.emplace(id, manager), nullptr) << id;
  }
  EXPECT_EQ(table.pagesHeld(), (40u * 5000 + 4095) / 4096);
  for (int32_t k = 0; k < 40; ++k) EXPECT_EQ(table.find(k * 5000)->nodeId, k * 5000);
  const std::vector<int32_t> ids = order(table);
  EXPECT_EQ(ids.size(), 40u * 5000);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

// An editing session makes and deletes nodes for ever, so their ids keep rising far beyond
// the number of nodes: the table gives back the pages it no longer needs instead of holding
// every page the ids ever passed (or sending the newest ids to the map).
TEST(NodeTable, RisingIdsOfMadeAndDeletedNodesHoldFewPages) {
  UxNodeManager manager;
  NodeTable table;
  for (int32_t id = 0; id < 3000; ++id) ASSERT_NE(table.emplace(id, manager), nullptr);
  int32_t next = 3000;
  for (int round = 0; round < 300; ++round) {
    const int32_t first = next;
    for (int i = 0; i < 2000; ++i) ASSERT_NE(table.emplace(next++, manager), nullptr);
    ASSERT_LE(table.pagesHeld(), 3u + 2);
    for (int32_t id = first; id < next; ++id) ASSERT_TRUE(table.erase(id));
  }
  EXPECT_GT(next, 500000);
  EXPECT_EQ(table.size(), 3000u);
  EXPECT_LE(table.pagesHeld(), 2u);
  EXPECT_EQ(table.find(2999)->nodeId, 2999);
  EXPECT_EQ(table.find(next - 1), nullptr);
}

// Nodes live in the table's own storage; an erased node's slot is taken by the next node made,
// and clear() destroys every node and gives the storage back.
TEST(NodeTable, EmplacedNodesShareChunksAndReuseErasedSlots) {
  UxNodeManager manager;
  NodeTable table;
  std::vector<UxChartNode*> made;
  for (int32_t id = 0; id < 100; ++id) {  // several chunks
    UxChartNode* node = table.emplace(id, manager);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->nodeId, id);
    EXPECT_EQ(&node->manager(), &manager);
    made.push_back(node);
  }
  EXPECT_EQ(table.emplace(7, manager), nullptr);  // taken
  EXPECT_GT(table.storageBytes(), 0u);

  made[7]->caption = "kept until erased";
  EXPECT_TRUE(table.erase(7));
  EXPECT_FALSE(table.erase(7));
  UxChartNode* again = table.emplace(1000, manager);
  EXPECT_EQ(again, made[7]);  // the slot of node 7
  EXPECT_EQ(again->nodeId, 1000);
  EXPECT_TRUE(again->caption.empty());  // a new node, not the old one
  EXPECT_EQ(table.find(7), nullptr);
  EXPECT_EQ(table.find(1000), again);
  EXPECT_EQ(table.size(), 100u);

  ASSERT_NE(table.emplace(-5, manager), nullptr);  // an id of the map
  table.clear();
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.storageBytes(), 0u);
  EXPECT_NE(table.emplace(0, manager), nullptr);  // usable again after clear
}

}  // namespace

}  // namespace yumetsu
