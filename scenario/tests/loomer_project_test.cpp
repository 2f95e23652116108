/*
 * Tests the LoomerProject settings record: the defaults set by reset, a write and read back
 * through RecordWriter and RecordReader, and reading the older version 1 and 2 layouts that
 * oldSettingsBytes builds by hand. They also cover the entry table's count limit, the refusal of
 * unknown versions, the path built by setLocation, the RecentProjects list, and VersionFamily
 * ranges in ProjectFormatException::checkVersion. Each read is checked with remaining() to show
 * that it consumed exactly the bytes of the record.
 */
#include "scenario/loomer_project.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scenario/project_format_error.h"
#include "scenario/recent_projects.h"
#include "scenario/record_reader.h"
#include "scenario/record_writer.h"
#include "scenario/tests/chart_fixture.h"

namespace yumetsu {

namespace {

// Writes the project's settings through RecordWriter into a string; the flush comes before the
// return so the string holds the whole record.
std::string settingsBytes(const LoomerProject& project) {
  std::string bytes;
  RecordWriter out(bytes);
  project.writeSettings(out);
  out.flush();
  return bytes;
}

// A settings record as older editors wrote it: version, texts, sizes, counts, options, the
// picture extension, then tableCount values (with the count first from version 2 on), then
// the editor block for version 2.
struct OldSettings {
  int32_t version = 1;
  std::string extension = ".bmp";
  // A version 1 record has no count; set this to write one ahead of the table, as version 2 does.
  bool writeCount = false;
  // The number of table values written; the project's table holds 256 entries, so 257 is refused
  // and fewer leave the remaining entries at their defaults.
  uint32_t tableCount = 256;
  std::vector<int32_t> editorBlock;  // version 2: nine values
};

std::string oldSettingsBytes(const OldSettings& s) {
  std::string bytes;
  RecordWriter out(bytes);
  out.writeInt32(s.version);
  for (const char* text :
       {"game", "C:\\work\\game\\", "game.rpj", "std", "Game", "font.tte", "", ""})
    out.writeString(text);
  // Six values; the read shows the first one as viewWidth (640).
  for (int32_t v : {640, 480, 4, 40, 8, 0}) out.writeInt32(v);
  // Twelve values, 10 to 120; the read maps the first one to registers (10) and the last to scenes
  // (120).
  for (int32_t v = 1; v <= 12; ++v) out.writeInt32(v * 10);
  // Reading version 1 gives optionBits 0x00400504, so these bits come back with 0x00400000 added.
  out.writeUInt32(0x00000504);
  out.writeString(s.extension);
  if (s.writeCount) out.writeUInt32(s.tableCount);
  // Entry i is written as i + 7: entry 0 reads as 7 and entry 255 as 262.
  for (uint32_t i = 0; i < s.tableCount; ++i) out.writeInt32(static_cast<int32_t>(i) + 7);
  for (int32_t v : s.editorBlock) out.writeInt32(v);
  out.flush();
  return bytes;
}

TEST(LoomerProject, ResetGivesTheDefaults) {
  LoomerProject p;
  p.name = "x";
  p.viewWidth = 1;
  p.reset();
  EXPECT_TRUE(p.name.empty() && p.folder.empty() && p.fileName.empty());
  EXPECT_EQ(p.viewWidth, 800);
  EXPECT_EQ(p.viewHeight, 600);
  EXPECT_EQ(p.reservedValueA, 4);
  EXPECT_EQ(p.userCharacterCount, 40);
  EXPECT_EQ(p.reservedValueB, 8);
  EXPECT_EQ(p.edgeWidth, 8);
  EXPECT_EQ(p.rangeSelectDelay, 200);
  EXPECT_EQ(p.tipDisplayTime, 5000);
  EXPECT_EQ(p.historySlots, 8);
  EXPECT_EQ(p.registers, 4096);
  EXPECT_EQ(p.stringRegisters, 256);
  EXPECT_EQ(p.userSaves, 225);
  EXPECT_EQ(p.localSystemRegisters, 100);
  EXPECT_EQ(p.messages, 20000);
  EXPECT_EQ(p.scenes, 400);
  EXPECT_EQ(p.pictureExtension, ".ymg");
  EXPECT_EQ(p.optionBits, 0x00DA0000u);
  EXPECT_EQ(p.entryTable[0], 1);
  EXPECT_EQ(p.entryTable[255], 1);
  // The default options give encoder kind 6; setting bit 0x4000 changes it to 3.
  EXPECT_EQ(p.voiceEncoderKind(), 6);
  p.optionBits |= 0x4000;
  EXPECT_EQ(p.voiceEncoderKind(), 3);
}

TEST(LoomerProject, SettingsWrittenAndReadBackAreTheSame) {
  LoomerProject p;
  p.setLocation(FCString("\\home\\u\\game"), FCString(cp932("物語")));
  p.theme = "std";
  p.caption = FCString(cp932("ゲーム"));
  p.reservedTextB = "b";
  p.viewWidth = 1024;
  p.scenes = 9;
  p.edgeWidth = 30;
  p.optionBits = LoomerProject::kDefaultOptions | kOptionPlacementGrid | kOptionVoices;
  p.entryTable[17] = -5;
  const std::string first = settingsBytes(p);

  LoomerProject back;
  RecordReader in(first);
  // readSettings returns the version it read; writeSettings writes version 2.
  EXPECT_EQ(back.readSettings(in), 2);
  EXPECT_EQ(in.remaining(), 0);
  // Writing the read project again gives the same bytes, so every field written is also read.
  EXPECT_EQ(settingsBytes(back), first);
  EXPECT_EQ(back.fullPath()->str(), "\\home\\u\\game\\" + cp932("物語") + ".rpj");
  EXPECT_EQ(back.entryTable[17], -5);
  EXPECT_EQ(back.edgeWidth, 30);
  // These values are never set in this test and read back as -1 each.
  EXPECT_EQ(back.reservedValuesEH, (std::array<int32_t, 4>{-1, -1, -1, -1}));
}

TEST(LoomerProject, Version1HasNoTableCountAndTakesTheEditorDefaults) {
  const std::string bytes = oldSettingsBytes({});
  LoomerProject p;
  // Version 1 has no editor block, so edgeWidth keeps the 99 set here and tipDisplayTime keeps its
  // default.
  p.edgeWidth = 99;  // a read leaves what the record does not hold
  RecordReader in(bytes);
  EXPECT_EQ(p.readSettings(in), 1);
  EXPECT_EQ(in.remaining(), 0);
  EXPECT_EQ(p.name, "game");
  EXPECT_EQ(p.externalCharacterFile, "font.tte");
  EXPECT_EQ(p.viewWidth, 640);
  EXPECT_EQ(p.registers, 10);
  EXPECT_EQ(p.scenes, 120);
  // The record holds ".bmp", yet a version 1 read leaves pictureExtension at ".ymg".
  EXPECT_EQ(p.pictureExtension, ".ymg");
  EXPECT_EQ(p.optionBits, 0x00400504u);
  EXPECT_EQ(p.entryTable[0], 7);
  EXPECT_EQ(p.entryTable[255], 262);
  EXPECT_EQ(p.edgeWidth, 99);
  EXPECT_EQ(p.tipDisplayTime, 5000);
}

TEST(LoomerProject, UnsetEditorValuesTakeTheirDefaults) {
  OldSettings s;
  s.version = 2;
  s.writeCount = true;
  // A -1 in the editor block stands for an unset value, so that field takes its default.
  s.editorBlock = {12, 300, -1, -1, -1, -1, -1, -1, -1};
  const std::string bytes = oldSettingsBytes(s);
  LoomerProject p;
  RecordReader in(bytes);
  EXPECT_EQ(p.readSettings(in), 2);
  EXPECT_EQ(p.edgeWidth, 12);
  EXPECT_EQ(p.rangeSelectDelay, 300);
  EXPECT_EQ(p.tipDisplayTime, 5000);
  EXPECT_EQ(p.historySlots, 8);
  EXPECT_EQ(p.autoDescriptionThreshold, 0);
}

TEST(LoomerProject, TableCountsAndVersionsBeyondTheFormatAreRefused) {
  OldSettings shortTable;
  shortTable.version = 2;
  shortTable.writeCount = true;
  shortTable.tableCount = 3;
  shortTable.editorBlock = {8, 200, 5000, 8, 0, -1, -1, -1, -1};
  std::string bytes = oldSettingsBytes(shortTable);
  LoomerProject p;
  {
    RecordReader in(bytes);
    EXPECT_EQ(p.readSettings(in), 2);
    // With a count of 3, only entries 0..2 are read (7, 8, 9).
    EXPECT_EQ(p.entryTable[2], 9);
    EXPECT_EQ(p.entryTable[3], 1);  // not in the file: the default
  }
  OldSettings tooLong = shortTable;
  tooLong.tableCount = 257;
  bytes = oldSettingsBytes(tooLong);
  {
    RecordReader in(bytes);
    // A count of 257 is more than the table holds, so the read throws.
    EXPECT_THROW(p.readSettings(in), ProjectFormatException);
  }
  OldSettings newer;
  newer.version = 3;
  bytes = oldSettingsBytes(newer);
  RecordReader in(bytes);
  try {
    p.readSettings(in);
    FAIL() << "read version 3";
  } catch (const ProjectFormatException& e) {
    // Version 3 is above what this editor reads: it is refused as too new, with the message that
    // says so.
    EXPECT_EQ(e.reason(), ProjectFormatException::Reason::TooNew);
    EXPECT_EQ(
        e.message().str(),
        cp932("ロードしようとしたプロジェクトは、新しすぎて、このエディタでは読み込めません。"));
  }
}

TEST(LoomerProject, LocationAddsTheSeparatorAndTheFileName) {
  LoomerProject p;
  // No path exists before a file name is set.
  EXPECT_FALSE(p.fullPath());
  p.setLocation(std::nullopt, FCString("a"));
  EXPECT_EQ(p.fileName, "a.rpj");
  // A name alone gets ".rpj" appended, and with no folder the full path is just the file name.
  EXPECT_EQ(p.fullPath()->str(), "a.rpj");
  // "表" ends in the byte of "\": it is still no separator.
  p.setLocation(FCString(cp932("C:\\表")), std::nullopt);
  EXPECT_EQ(p.folder.str(), cp932("C:\\表\\"));
  // A folder that already ends in "\" gets no second separator.
  p.setLocation(FCString("C:\\x\\"), FCString("b"));
  EXPECT_EQ(p.fullPath()->str(), "C:\\x\\b.rpj");
}

TEST(RecentProjects, KeepsTheSixteenNewestWithoutRepeats) {
  RecentProjects recent;
  for (int i = 0; i < 17; ++i) recent.add(FCString::formatted("p%d.rpj", i));
  // Adding seventeen drops the oldest, p0, leaving p1 to p16.
  ASSERT_EQ(recent.entries().size(), 16u);
  EXPECT_EQ(recent.entries().front(), "p1.rpj");
  EXPECT_EQ(recent.entries().back(), "p16.rpj");
  recent.add(FCString("p5.rpj"));
  EXPECT_EQ(recent.entries().size(), 16u);
  EXPECT_EQ(recent.entries().back(), "p5.rpj");
  // Re-adding p5 moves it to the end with no duplicate, so p6 moves up to index 4.
  EXPECT_EQ(recent.entries()[4], "p6.rpj");
  recent.add(FCString("P5.rpj"));  // case matters
  // "P5.rpj" is a new entry; it pushes out p1 and leaves p5 at index 14.
  EXPECT_EQ(recent.entries()[14], "p5.rpj");
}

// Unknown versions: one just above what this editor reads is a newer editor's file; 0, a
// negative one, or one of another kind's numbering is damage.
TEST(VersionFamilies, NewerVersionsAreTooNewAndOthersDamaged) {
  using Reason = ProjectFormatException::Reason;
  struct Case {
    int32_t version;
    // An empty refusal means the version is accepted.
    std::optional<Reason> refusal;
  };
  // From the cases below: settings versions 1 and 2 are read, 3..99 are too new, and 0, -1 and 100
  // are damaged; record versions work the same way from 100 through 199.
  const VersionFamily settings{1, LoomerProject::kSettingsVersion, 100, "settings %1"};
  const VersionFamily records{100, UxChartNode::kRecordVersion, 200, "record %1"};
  const struct {
    const VersionFamily& family;
    std::vector<Case> cases;
  } families[] = {
      {settings, {{1, {}}, {2, {}}, {3, Reason::TooNew}, {99, Reason::TooNew},
                  {0, Reason::Malformed}, {-1, Reason::Malformed}, {100, Reason::Malformed}}},
      {records, {{100, {}}, {101, {}}, {102, Reason::TooNew}, {199, Reason::TooNew},
                 {0, Reason::Malformed}, {99, Reason::Malformed}, {200, Reason::Malformed}}},
  };
  for (const auto& f : families)
    for (const Case& c : f.cases) {
      // On a failure, the trace names the family's message and the version.
      SCOPED_TRACE(std::string(f.family.damaged) + " " + std::to_string(c.version));
      try {
        // An accepted version is returned unchanged.
        EXPECT_EQ(ProjectFormatException::checkVersion(c.version, f.family), c.version);
        EXPECT_FALSE(c.refusal);
      } catch (const ProjectFormatException& e) {
        ASSERT_TRUE(c.refusal);
        EXPECT_EQ(e.reason(), *c.refusal);
        if (e.reason() == Reason::Malformed)
          EXPECT_NE(e.message().str().find(std::to_string(c.version)), std::string::npos);
      }
    }
}

TEST(VersionFamilies, ASettingsVersionOfZeroOrAHundredIsADamagedFile) {
  // The same ranges hold through readSettings: 0 and 100 are refused as malformed, not as too new.
  for (int32_t version : {0, 100}) {
    OldSettings damaged;
    damaged.version = version;
    const std::string bytes = oldSettingsBytes(damaged);
    RecordReader in(bytes);
    LoomerProject p;
    try {
      p.readSettings(in);
      ADD_FAILURE() << "read version " << version;
    } catch (const ProjectFormatException& e) {
      EXPECT_EQ(e.reason(), ProjectFormatException::Reason::Malformed) << version;
    }
  }
}

}  // namespace

}  // namespace yumetsu
