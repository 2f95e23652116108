// The items of conversions: records recycled from one conversion to the next carry nothing of
// their earlier use, and an exporter that writes scene after scene writes each one as a fresh
// exporter would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_channel.h"
#include "core/native_path.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "scenario/rld_item_maker.h"
#include "scenario/rld_items.h"
#include "scenario/scenario_export.h"
#include "scenario/tests/rld_fixture.h"

namespace yumetsu {

namespace {

void expectSameRecord(const UxKorvanEditData& actual, const UxKorvanEditData& expected) {
  EXPECT_EQ(actual.code, expected.code);
  EXPECT_EQ(actual.id, expected.id);
  EXPECT_EQ(actual.params, expected.params);
  EXPECT_EQ(actual.aux, expected.aux);
  EXPECT_EQ(actual.explain, expected.explain);
  EXPECT_EQ(actual.spare, expected.spare);
  EXPECT_EQ(actual.textVersion, expected.textVersion);
  EXPECT_EQ(actual.reserved1, expected.reserved1);
  EXPECT_EQ(actual.reserved2, expected.reserved2);
  EXPECT_EQ(actual.children.count(), expected.children.count());
  EXPECT_EQ(actual.flags, expected.flags);
  EXPECT_EQ(actual.work, expected.work);
  EXPECT_EQ(actual.pageMode, expected.pageMode);
  EXPECT_EQ(actual.source, expected.source);
  EXPECT_EQ(actual.unknownName, expected.unknownName);
}

// A chart record unlike the defaults in every field a copy takes (flags 0x55300000: bits a
// copy keeps of its own, the no-output bit, the three numbers, layout version 3).
void fillUnusual(UxKorvanEditData& record) {
  ASSERT_GE(record.readLine(FCString("CMD_NOT_IN_CATALOG`7`3`1429209088,5,9,11`0`a,b`note")), 0);
  record.work = 99;
}

void fillMessage(UxKorvanEditData& record, UxChartNode* source) {
  RldItemMaker::setText(record.params, "4,120,1,1,0,0,0,1073750562,-1,-1,0,150,-1,x,y");
  RldItemMaker::setText(record.explain, "a.b");
  record.fill(28, 4, record.params, record.explain, 0, 3);
  record.source = source;
}

TEST(RldItemMaker, RecycledRecordsCarryNothingOfTheirEarlierUse) {
  RldProject p;
  UxChartNode* scene = p.scene("s");
  UxChartNode* first = RldProject::startOf(*scene);
  UxChartNode* second = p.command(scene, 13, "5");
  UxKorvanEditData unusual;
  fillUnusual(unusual);

  RldItemMaker maker(true);
  RldItems before;
  maker.start();
  fillMessage(maker.add(before, first, RldItemMaker::Use::OwnTexts), first);
  maker.add(before, first, RldItemMaker::Use::Copy).copyFrom(unusual);
  const UxKorvanEditData* messageRecord = before.first();

  // The uses swap: the message's record becomes a copy, the copy's record a message.
  RldItems after;
  maker.start();
  UxKorvanEditData& copy = maker.add(after, second, RldItemMaker::Use::Copy);
  copy.copyFrom(*second->command);
  copy.source = second;
  fillMessage(maker.add(after, second, RldItemMaker::Use::OwnTexts), second);
  EXPECT_EQ(&copy, messageRecord);  // recycled, not new

  UxKorvanEditData freshCopy;
  freshCopy.copyFrom(*second->command);
  freshCopy.source = second;
  UxKorvanEditData freshMessage;
  fillMessage(freshMessage, second);
  ASSERT_EQ(after.count(), 2);
  expectSameRecord(*after.first(), freshCopy);
  expectSameRecord(*after.last(), freshMessage);
}

TEST(RldItemMaker, RecordsOfANonRecyclingMakerBelongToTheirList) {
  RldItems items;
  {
    RldItemMaker maker;
    maker.start();
    fillMessage(maker.add(items, nullptr, RldItemMaker::Use::OwnTexts), nullptr);
  }
  ASSERT_EQ(items.count(), 1);
  EXPECT_EQ(items.first()->code, 28);  // still there after the maker is gone

  FCXList<UxKorvanEditData> list;
  UxKorvanEditData kept;
  items.append(&kept, false);
  UxKorvanEditData* owned = items.first();
  items.moveTo(list);
  EXPECT_TRUE(items.empty());
  ASSERT_EQ(list.count(), 2);
  EXPECT_TRUE(list.owns(owned));
  EXPECT_FALSE(list.owns(&kept));
  EXPECT_TRUE(list.containsExactly(&kept));
  list.remove(&kept, false);  // kept lives on the stack
}

// --- scene after scene -------------------------------------------------------------------------

struct TwoScenes {
  TempDir dir;
  RldProject p;
  ScriptedPrompter prompter;
  FCString folder = *fromNativeFolder(dir.path().string() + "/");
  UxChartNode* talk = p.scene("talk");    // mostly messages
  UxChartNode* waits = p.scene("waits");  // mostly copies
  UxChartNode* lastWait = nullptr;

  TwoScenes() {
    UxChartNode* at = RldProject::startOf(*talk);
    at = p.then(at, 146, "3,-1,5,-1,-1,-1,-1,-1");  // a library list in the header
    at = p.then(at, 218, "2,太郎@4.120\nおはよう。\f謎@40.-1\nだれ？");
    at = p.then(at, 13, "", 7);
    at = p.then(at, 218, "3,先生@6.1\na\f＋太郎@4.2\nb\f↓先生（太郎）@4.-1\nc");
    at = RldProject::startOf(*waits);
    for (int32_t id : {1, 2, 3}) at = p.then(at, 13, "", id);
    at = p.then(at, 218, "1,太郎@4.9\n長い台詞");
    lastWait = at = p.then(at, 13, "", 4);
  }
  ScenarioExport exporter() { return ScenarioExport(p.nodes, folder, p.context(), prompter); }
  std::string bytes(UxChartNode* scene) const {
    return TempDir::read(dir.file("game/rld/" + std::string(scene->caption.view()) + ".rld"));
  }
};

TEST(RldItemMaker, AnExporterWritingSceneAfterSceneWritesEachAsAFreshOneWould) {
  setDebugSink([](std::string_view) {});  // the unregistered speaker's line
  TwoScenes f;
  ASSERT_EQ(f.exporter().exportScene(*f.talk, true).status, ExportStatus::Written);
  const std::string freshTalk = f.bytes(f.talk);
  ASSERT_EQ(f.exporter().exportScene(*f.waits, true).status, ExportStatus::Written);
  const std::string freshWaits = f.bytes(f.waits);
  const int32_t freshLine = f.exporter().lineIndex(*f.waits, *f.lastWait);

  ScenarioExport reused = f.exporter();
  for (UxChartNode* scene : {f.talk, f.waits, f.talk, f.waits}) {
    ASSERT_EQ(reused.exportScene(*scene, true).status, ExportStatus::Written);
    EXPECT_EQ(f.bytes(scene), scene == f.talk ? freshTalk : freshWaits) << scene->caption;
  }
  EXPECT_EQ(reused.lineIndex(*f.talk, *f.lastWait), ScenarioExport::kNoLine);
  EXPECT_EQ(reused.lineIndex(*f.waits, *f.lastWait), freshLine);
  EXPECT_EQ(reused.nodeAtLine(f.waits->caption, freshLine + 1), f.lastWait);
  setDebugSink({});
}

}  // namespace

}  // namespace yumetsu
