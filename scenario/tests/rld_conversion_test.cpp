// The conversion walk: first arrows only, invalid nodes, link nodes and their sources, invalid
// scenes, and the loops it refuses (chart loops and links back into a scene being converted).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/tests/rld_fixture.h"

namespace yumetsu {

namespace {

// Ids come out in list order, so the expectations pin the sequence of converted records, not just
// which ones were made.
std::vector<int32_t> idsOf(const Converted& out) {
  std::vector<int32_t> ids;
  for (const UxKorvanEditData* item : out.items) ids.push_back(item->id);
  return ids;
}

// Chart: start → a(1) → invalid(2) → bare → last(3), with a second arrow a → branch(99). Only 1
// and 3 come out: 99 is never reached, 2 is skipped, and bare yields no item but the walk still
// passes through it.
TEST(RldConversion, FollowsOnlyTheFirstArrowAndSkipsWhatYieldsNothing) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  UxChartNode* a = p.then(RldProject::startOf(*scene), 13, "", 1);
  a->kind |= kNodeMultiLink;
  UxChartNode* invalid = p.then(a, 13, "", 2);
  invalid->kind |= kNodeInvalid;
  UxChartNode* branch = p.command(scene, 13, "", 99);  // reached only through a second arrow
  a->connect(branch);
  UxChartNode* bare = scene->createChild(16, 900, NODE_COMMAND);  // no command record
  invalid->connect(bare);
  UxChartNode* last = p.then(bare, 13, "", 3);
  Converted out;
  // convertNode keeps the loop node that the converter returns; a null loop means the walk ended
  // normally.
  convertNode(p, *scene, out);
  EXPECT_EQ(out.loop, nullptr);
  EXPECT_EQ(idsOf(out), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(out.list()[0]->source, a);
  EXPECT_EQ(out.list()[1]->source, last);
}

TEST(RldConversion, ChartThatComesBackToANodeIsRefusedAtThatNode) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  UxChartNode* a = p.then(RldProject::startOf(*scene), 13, "", 1);
  UxChartNode* b = p.then(a, 13, "", 2);
  // b's only arrow leads back to a, so a is the first node met twice.
  b->connect(a);
  Converted out;
  convertNode(p, *scene, out);
  EXPECT_EQ(out.loop, a);

  // Back to the start node itself.
  RldProject q;
  UxChartNode* s = q.scene("序章");
  UxChartNode* only = q.then(RldProject::startOf(*s), 13, "", 1);
  only->connect(RldProject::startOf(*s));
  Converted back;
  convertNode(q, *s, back);
  EXPECT_EQ(back.loop, RldProject::startOf(*s));
}

TEST(RldConversion, LinkNodeIsConvertedAsItsSourceAndKeepsItselfAsSource) {
  RldProject p;
  UxChartNode* first = p.scene("序章");
  UxChartNode* wait = p.then(RldProject::startOf(*first), 13, "", 7);
  wait->caption = sjisText("待つ");
  UxChartNode* second = p.scene("終章");
  UxChartNode* link = second->createChild(16, 500, NODE_COMMAND | kNodeLink);
  link->caption = sjisText("待つ");
  RldProject::startOf(*second)->connect(link);
  // The item with id 8 follows the link's own arrow, so it comes after the source's item 7.
  p.then(link, 13, "", 8);
  Converted out;
  convertNode(p, *second, out);
  EXPECT_EQ(idsOf(out), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(out.list()[0]->source, link);
}

// Scene A runs start → 1 → 2 → link "B" → 3. B's chart (20) is placed where the link stands,
// giving 1, 2, 20, 3, and its item is credited to the link.
TEST(RldConversion, LinkedSceneIsWalkedInPlaceButNeverReentered) {
  RldProject p;
  UxChartNode* a = p.scene("A");
  UxChartNode* b = p.scene("B");
  UxChartNode* linkToB = a->createChild(16, 500, NODE_COMMAND | kNodeLink);
  linkToB->caption = FCString("B");
  p.then(p.then(RldProject::startOf(*a), 13, "", 1), 13, "", 2)->connect(linkToB);
  p.then(linkToB, 13, "", 3);
  p.then(RldProject::startOf(*b), 13, "", 20);
  Converted out;
  convertNode(p, *a, out);
  EXPECT_EQ(out.loop, nullptr);
  EXPECT_EQ(idsOf(out), (std::vector<int32_t>{1, 2, 20, 3}));
  EXPECT_EQ(out.list()[2]->source, linkToB);

  // B now links back to A: converting A meets A again through B.
  UxChartNode* linkToA = b->createChild(16, 600, NODE_COMMAND | kNodeLink);
  linkToA->caption = FCString("A");
  Converted again;
  p.then(rldChartStart(*b)->follow(kLinkOutgoing, true), 13, "", 21)->connect(linkToA);
  convertNode(p, *a, again);
  // The loop is reported at the link that leads back into A, not at A itself.
  EXPECT_EQ(again.loop, linkToA);
}

TEST(RldConversion, ItemsAreHandedOutNodeByNodeInTheOrderOfTheWholeList) {
  RldProject p;
  UxChartNode* a = p.scene("A");
  UxChartNode* b = p.scene("B");
  UxChartNode* linkToB = a->createChild(16, 500, NODE_COMMAND | kNodeLink);
  linkToB->caption = FCString("B");
  p.then(p.then(RldProject::startOf(*a), 13, "", 1), 13, "", 2)->connect(linkToB);
  // The condition node with two branches yields two items, each keeping the default id -1.
  p.then(p.then(linkToB, 13, "", 3), 229, "2,R1400＝0\n左\fR1400＝1\n右");
  p.then(RldProject::startOf(*b), 13, "", 20);
  Converted whole;
  convertNode(p, *a, whole);

  std::vector<std::vector<int32_t>> handedOut;
  RldConverter converter(p.context());
  RldItems out;
  EXPECT_EQ(converter.convert(*a, out,
                              [&](RldItems& items) {
                                std::vector<int32_t> ids;
                                for (const UxKorvanEditData* item : items) ids.push_back(item->id);
                                // Empty hand-outs are dropped here, so the grouping shows only
                                // nodes that yielded items.
                                if (!ids.empty()) handedOut.push_back(ids);
                                // Clearing the batch in the callback is what leaves out empty
                                // afterwards.
                                items.clear();
                              }),
            nullptr);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(idsOf(whole), (std::vector<int32_t>{1, 2, 20, 3, -1, -1}));
  // Items are handed out per node, so the two items of the condition node arrive together.
  EXPECT_EQ(handedOut, (std::vector<std::vector<int32_t>>{{1}, {2}, {20}, {3}, {-1, -1}}));
}

TEST(RldConversion, LinkWhoseSourceIsItsOwnSceneIsALoop) {
  RldProject p;
  UxChartNode* scene = p.scene("序章");
  UxChartNode* link = scene->createChild(16, 500, NODE_COMMAND | kNodeLink);
  // The link's caption names its own scene, so following it would re-enter the scene being
  // converted.
  link->caption = scene->caption;
  p.then(RldProject::startOf(*scene), 13, "", 1)->connect(link);
  Converted out;
  convertNode(p, *scene, out);
  EXPECT_EQ(out.loop, link);
}

TEST(RldConversion, InvalidSceneIsOneSceneChangeToItsReplacement) {
  RldProject p;
  UxChartNode* scene = p.scene("中章");
  p.then(RldProject::startOf(*scene), 13, "", 1);
  scene->kind |= kNodeInvalid;
  scene->bypassName = sjisText("終章");
  Converted out;
  convertNode(p, *scene, out);
  // The invalid scene's chart (item 1) is not walked; only the scene change to bypassName is
  // written.
  ASSERT_EQ(out.items.count(), 1);
  const UxKorvanEditData& change = *out.items.first();
  EXPECT_EQ(change.code, 17);
  EXPECT_EQ(change.aux, 2);
  EXPECT_EQ(change.flags, 69206016u);
  EXPECT_EQ(change.params, sjisText("終章,*,0"));
  EXPECT_EQ(change.explain, sjisText("[ * ] 終章"));

  // With no replacement name, an invalid scene yields nothing at all.
  scene->bypassName.clear();
  Converted none;
  convertNode(p, *scene, none);
  EXPECT_TRUE(none.items.empty());
}

TEST(RldConversion, ManyLinkCaptionsResolveAsTheTreeSearchDoes) {
  RldProject p;
  UxChartNode* library = p.scene("部品");
  UxChartNode* at = RldProject::startOf(*library);
  for (int i = 0; i < 40; ++i) {
    at = p.then(at, 13, "", 100 + i);
    at->caption = FCString("part" + std::to_string(i));
  }
  // A second node captioned part0 later in the tree: the first one found stays the source.
  UxChartNode* other = p.scene("別");
  p.then(RldProject::startOf(*other), 13, "", 999)->caption = FCString("part0");

  UxChartNode* user = p.scene("使う");
  at = RldProject::startOf(*user);
  std::vector<int32_t> expected;
  // The links go from part39 down to part0, so the expected ids run 139 down to 100. This order
  // does not follow the library chain.
  for (int i = 39; i >= 0; --i) {
    UxChartNode* link = user->createChild(16, 2000 + 10 * i, NODE_COMMAND | kNodeLink);
    link->caption = FCString("part" + std::to_string(i));
    at->connect(link);
    at = link;
    expected.push_back(100 + i);
  }
  // A caption that matches no node adds no item and is not treated as a loop.
  UxChartNode* dangling = user->createChild(16, 3000, NODE_COMMAND | kNodeLink);
  dangling->caption = FCString("nowhere");
  at->connect(dangling);
  Converted out;
  convertNode(p, *user, out);
  EXPECT_EQ(out.loop, nullptr);
  EXPECT_EQ(idsOf(out), expected);
}

}  // namespace

}  // namespace yumetsu
