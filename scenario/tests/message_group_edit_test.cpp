// Splitting a message-group node in two and merging a group with the next one.

#include <gtest/gtest.h>

#include <vector>

#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/message_group_edit.h"
#include "scenario/tests/message_group_fixture.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// A scene whose start node leads to a group of five messages A..E, then to a layout command.
struct GroupChart {
  // Supplies the context that parsing, splitting and merging the group text use.
  CharacterFixture f;
  UxNodeManager manager;
  UxChartNode* scene = nullptr;
  UxChartNode* start = nullptr;
  UxChartNode* group = nullptr;
  UxChartNode* after = nullptr;

  GroupChart() {
    UxChartNode* root = manager.createRootChart();
    scene = root->createChild(200, 16, NODE_SCENE);
    start = scene->createStartChild();
    // Five messages, each a name line, then a text line, then an empty line.
    group = addGroup(100, 200, "A\na\n\nB\nb\n\nC\nc\n\nD\nd\n\nE\ne\n");
    after = scene->createCommandChild(100, 400, 220, FCString("bg,1,2"));
    start->connect(group);
    group->connect(after);
  }
  UxChartNode* addGroup(int32_t x, int32_t y, std::string_view utf8Text) {
    const ParsedGroupText parsed = parseGroupText(sjis(utf8Text), f.context());
    UxChartNode* node = scene->createCommandChild(x, y, CMD_MESSAGEGROUP, parsed.params);
    // The parsed text yields the params for the new node, and storeGroupText then writes the
    // parsed result into its record.
    storeGroupText(*node->command, parsed);
    return node;
  }
  static std::vector<UxChartNode*> linked(const UxChartNode* node, int mask) {
    std::vector<UxChartNode*> out;
    // The mask picks outgoing or incoming links.
    node->collectLinked(mask, out);
    return out;
  }
};

int messagesOf(const UxChartNode* node) {
  // The message count is taken by formatting the node's stored params.
  return formatGroupText(node->command->params.view()).messageCount;
}

TEST(MessageGroupEdit, SplitAfterMovesTheOutgoingConnections) {
  GroupChart c;
  // The caret on the name line of the third message keeps two messages.
  const int kept =
      splitGroupAtLine(formatGroupText(c.group->command->params.view()).text.view(), 6);
  ASSERT_EQ(kept, 2);
  UxChartNode* added = splitGroupNode(*c.group, kept, SplitPlacement::After, c.f.context());
  ASSERT_NE(added, nullptr);
  // The group keeps messages A and B; the added node holds C to E.
  EXPECT_EQ(c.group->command->params, sjisText("2,A@-1.-1\na\fB@-1.-1\nb"));
  EXPECT_EQ(added->command->params, sjisText("3,C@-1.-1\nc\fD@-1.-1\nd\fE@-1.-1\ne"));
  // The added node's explain keeps its first and last messages, plus one line for the message
  // between them.
  EXPECT_EQ(added->command->explain, sjisText("[C] c\n　　‥‥‥1メッセージ省略\n[E] e"));
  EXPECT_EQ(added->command->id, -1);
  // The added node sits 32 to the right of the group and 16 below it, in the same scene.
  EXPECT_EQ(added->rect.left, c.group->rect.left + 32);
  EXPECT_EQ(added->rect.top, c.group->rect.top + 16);
  EXPECT_EQ(added->parent, c.scene);
  // The group now links only to the added node, which takes the link to `after`; the group keeps
  // its incoming link from start.
  EXPECT_EQ(GroupChart::linked(c.group, kLinkOutgoing), (std::vector<UxChartNode*>{added}));
  EXPECT_EQ(GroupChart::linked(added, kLinkOutgoing), (std::vector<UxChartNode*>{c.after}));
  EXPECT_EQ(GroupChart::linked(c.after, kLinkIncoming), (std::vector<UxChartNode*>{added}));
  EXPECT_EQ(GroupChart::linked(c.group, kLinkIncoming), (std::vector<UxChartNode*>{c.start}));
}

TEST(MessageGroupEdit, SplitBeforeMovesTheIncomingConnections) {
  GroupChart c;
  // With Before, the added node takes the first three messages and the group keeps D and E.
  UxChartNode* added = splitGroupNode(*c.group, 3, SplitPlacement::Before, c.f.context());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(messagesOf(added), 3);
  EXPECT_EQ(messagesOf(c.group), 2);
  EXPECT_EQ(c.group->command->params, sjisText("2,D@-1.-1\nd\fE@-1.-1\ne"));
  EXPECT_EQ(added->rect.left, c.group->rect.left);
  // The added node sits above the group, by the group's height plus 16.
  EXPECT_EQ(added->rect.top, c.group->rect.top - c.group->rect.height() - 16);
  // The incoming link from start moves to the added node, which then leads to the group.
  EXPECT_EQ(GroupChart::linked(c.start, kLinkOutgoing), (std::vector<UxChartNode*>{added}));
  EXPECT_EQ(GroupChart::linked(added, kLinkOutgoing), (std::vector<UxChartNode*>{c.group}));
  EXPECT_EQ(GroupChart::linked(c.group, kLinkOutgoing), (std::vector<UxChartNode*>{c.after}));
}

TEST(MessageGroupEdit, SplitOutsideTheGroupDoesNothing) {
  GroupChart c;
  const FCString before = c.group->command->params;
  const size_t nodes = c.manager.size();
  for (int count : {0, 5, 6, -1})
    EXPECT_EQ(splitGroupNode(*c.group, count, SplitPlacement::After, c.f.context()), nullptr);
  // A node that is not a message group is not split.
  EXPECT_EQ(splitGroupNode(*c.after, 1, SplitPlacement::After, c.f.context()), nullptr);
  EXPECT_EQ(c.group->command->params, before);
  // Refused splits change no text and add no node.
  EXPECT_EQ(c.manager.size(), nodes);
}

TEST(MessageGroupEdit, MergeTakesTheNextGroupAndItsConnections) {
  GroupChart c;
  UxChartNode* next = c.addGroup(300, 200, "＋F\nf\n");
  UxChartNode* other = c.scene->createCommandChild(300, 16, 220, FCString("x"));
  c.group->connect(next);  // replaces the connection to `after`
  next->connect(c.after);
  other->connect(next);
  const int32_t nextId = next->nodeId;

  ASSERT_TRUE(mergeWithNextGroup(*c.group, c.f.context()));
  EXPECT_EQ(c.manager.findNode(nextId), nullptr);
  // The next group is deleted and its one message is appended, giving six.
  EXPECT_EQ(messagesOf(c.group), 6);
  EXPECT_EQ(c.group->command->explain, sjisText("[A] a\n　　‥‥‥4メッセージ省略\n[＋F] f"));
  EXPECT_EQ(GroupChart::linked(c.group, kLinkOutgoing), (std::vector<UxChartNode*>{c.after}));
  // The next group's incoming links move to the group, listed after start.
  EXPECT_EQ(GroupChart::linked(other, kLinkOutgoing), (std::vector<UxChartNode*>{c.group}));
  EXPECT_EQ(GroupChart::linked(c.group, kLinkIncoming),
            (std::vector<UxChartNode*>{c.start, other}));

  // The next node is no group: nothing happens.
  EXPECT_FALSE(mergeWithNextGroup(*c.group, c.f.context()));
  EXPECT_EQ(messagesOf(c.group), 6);
}

TEST(MessageGroupEdit, MergeNeverDeletesTheGroupItself) {
  GroupChart c;
  // A group that loops back to itself.
  c.group->connect(c.group);
  const FCString before = c.group->command->params;
  // When the group's next node is itself, no merge is done.
  EXPECT_FALSE(mergeWithNextGroup(*c.group, c.f.context()));
  EXPECT_EQ(c.manager.findNode(c.group->nodeId), c.group);
  EXPECT_EQ(c.group->command->params, before);

  // A next group that would take this group with it when deleted.
  UxChartNode* next = c.addGroup(300, 200, "F\nf\n");
  c.group->connect(next);
  next->refLink.append(c.group);
  // The next group now refers to this group and is noted as a referrer, so deleting it would take
  // this group with it; the merge is refused.
  c.manager.noteReferrer(next);
  EXPECT_FALSE(mergeWithNextGroup(*c.group, c.f.context()));
  EXPECT_EQ(c.manager.findNode(next->nodeId), next);
}

TEST(MessageGroupEdit, MergeWithANextGroupThatLoopsToItself) {
  GroupChart c;
  UxChartNode* next = c.addGroup(300, 200, "F\nf\n");
  c.group->connect(next);
  next->kind |= kNodeMultiLink;
  next->connect(next);
  next->connect(c.after);
  ASSERT_TRUE(mergeWithNextGroup(*c.group, c.f.context()));
  // The next group's link to itself becomes a link from the group to itself, ahead of its link to
  // `after`.
  EXPECT_EQ(GroupChart::linked(c.group, kLinkOutgoing),
            (std::vector<UxChartNode*>{c.group, c.after}));
}

TEST(MessageGroupEdit, MergeWithANextGroupThatLeadsBack) {
  GroupChart c;
  UxChartNode* next = c.addGroup(300, 200, "F\nf\n");
  c.group->connect(next);
  next->connect(c.group);
  ASSERT_TRUE(mergeWithNextGroup(*c.group, c.f.context()));
  EXPECT_EQ(messagesOf(c.group), 6);
  // The next group's link back to the group becomes a link from the group to itself, so the group
  // also appears among its own incoming links.
  EXPECT_EQ(GroupChart::linked(c.group, kLinkOutgoing), (std::vector<UxChartNode*>{c.group}));
  EXPECT_EQ(GroupChart::linked(c.group, kLinkIncoming),
            (std::vector<UxChartNode*>{c.start, c.group}));
}

}  // namespace

}  // namespace yumetsu
