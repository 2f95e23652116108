#include "scenario/node_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace {

std::vector<int32_t> order(const NodeTable& table) {
  std::vector<int32_t> ids;
  table.forEach([&](const UxChartNode& node) { ids.push_back(node.nodeId); });
  return ids;
}

TEST(NodeTable, VisitsEveryIdInAscendingSignedOrder) {
  UxNodeManager manager;
  NodeTable table;
  auto add = [&](int32_t id) {
    auto node = std::make_unique<UxChartNode>(manager);
    node->nodeId = id;
    return table.insert(id, std::move(node));
  };
  // Far ids start in the ordered map; the vector grows over them as the table fills.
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

// Nodes made in the table's own storage and nodes handed in live side by side; an erased
// node's slot is taken by the next node made, and clear() destroys every node either way.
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
  auto handed = std::make_unique<UxChartNode>(manager);
  handed->nodeId = 500;
  ASSERT_TRUE(table.insert(500, std::move(handed)));

  made[7]->caption = "kept until erased";
  EXPECT_TRUE(table.erase(7));
  EXPECT_TRUE(table.erase(500));
  UxChartNode* again = table.emplace(1000, manager);
  EXPECT_EQ(again, made[7]);  // the slot of node 7
  EXPECT_EQ(again->nodeId, 1000);
  EXPECT_TRUE(again->caption.empty());  // a new node, not the old one
  EXPECT_EQ(table.find(7), nullptr);
  EXPECT_EQ(table.find(1000), again);
  EXPECT_EQ(table.size(), 100u);

  ASSERT_TRUE(table.insert(-5, std::make_unique<UxChartNode>(manager)));
  table.clear();
  EXPECT_TRUE(table.empty());
  EXPECT_NE(table.emplace(0, manager), nullptr);  // usable again after clear
}

}  // namespace
