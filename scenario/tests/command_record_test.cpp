#include "scenario/command_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/integer_text.h"
#include "scenario/command_catalog.h"

namespace yumetsu {

namespace {

std::string cp932(std::string_view utf8) {
  TextConversion c = utf8ToCp932(utf8);
  EXPECT_TRUE(c.ok) << utf8;
  return c.text;
}

std::string written(const UxKorvanEditData& record, bool numeric = false) {
  FCString out;
  record.writeLine(out, numeric);
  return out.str();
}

// Reads text as one record with its "@" children.
void readAll(UxKorvanEditData& record, const std::string& text) {
  size_t pos = 0;
  ASSERT_EQ(record.readTree(text, pos), UxKorvanEditData::TreeRead::Read) << text;
  EXPECT_EQ(pos, text.size()) << text;
}

TEST(CommandRecord, SceneMoveForAnInvalidSceneIsWrittenExactly) {
  UxKorvanEditData record;
  record.fill(17, -1, "S,*,0", "[ * ] S", 2, 2);
  const std::string line = "CMD_CHANGESCENARIO`-1`2`69206016,2,-1,0`0`S,*,0`[ * ] S\n";
  EXPECT_EQ(written(record), line);
  EXPECT_EQ(written(record, true), "17`-1`2`69206016,2,-1,0`0`S,*,0`[ * ] S\n");

  UxKorvanEditData back;
  EXPECT_EQ(back.readLine(FCString(line.c_str())), 0);
  EXPECT_EQ(back.code, 17);
  EXPECT_EQ(back.id, -1);
  EXPECT_EQ(back.aux, 2);
  EXPECT_EQ(back.flags, 69206016u);
  EXPECT_EQ(back.layoutVersion(), 2);
  EXPECT_EQ(back.params, "S,*,0");
  EXPECT_EQ(back.explain, "[ * ] S");
  EXPECT_EQ(written(back), line);
}

// Lines that must come back byte for byte after a read and a write.
// Long parameter texts are unescaped many bytes at a time: every kind of backslash, at every
// offset (so across the blocks looked at), reads the same.
TEST(CommandRecord, LongEscapedParamsReadAtEveryOffset) {
  struct Part {
    std::string stored, read;
  };
  const Part parts[] = {
      {"\\n", "\n"},                         // an escaped line feed
      {cp932("表n"), cp932("表n")},          // a trail byte 0x5C before "n" is no escape
      {cp932("表\\n"), cp932("表") + "\n"},  // a trail 0x5C, then a real escape
      {"\\\\n", "\\\n"},                     // a lone backslash stays, the next escapes
      {"\\x", "\\x"},                        // any other backslash stays
      {cp932("～台詞です。"), cp932("～台詞です。")},
  };
  for (size_t padding = 0; padding < 24; ++padding) {
    std::string stored(padding, 'a'), read(padding, 'a');
    for (int round = 0; round < 3; ++round)
      for (const Part& part : parts) {
        stored += part.stored;
        read += part.read;
      }
    stored += "\\";  // a backslash that ends the text
    read += "\\";
    const std::string line = "CMD_MESSAGE`3`0`70254592,2,-1,0`0`" + stored + "`e\n";
    UxKorvanEditData record;
    size_t end = 0;
    ASSERT_EQ(record.readLine(line, &end), 0);
    EXPECT_EQ(end, line.size());
    EXPECT_EQ(record.params.str(), read) << "padding " << padding;
    EXPECT_EQ(written(record), line);
  }
}

TEST(CommandRecord, WriteReadWriteIsIdentical) {
  const std::string lines[] = {
      // line feeds of a message, its page mode in the fourth comma field
      cp932("CMD_MESSAGE`3`0`70254592,2,-1,0`0`名前\\n台詞です。,0,0,2`登録.入力\n"),
      // message group: params and explain both escape line feeds
      cp932("CMD_MESSAGEGROUP`-1`0`69206016,2,-1,0`0`2\f一\\n二\f三`甲\\n乙\n"),
      // select branch: params keep raw line feeds, explain escapes them
      cp932("CMD_SELECTBRANCH`5`0`70254592,2,-1,0`0`1,5,問\f1\n0\nはい\nS2`QID\\n問\n"),
      // "～" ends in 0x60 and "表" in 0x5C: neither is a separator nor an escape
      cp932("CMD_MESSAGE`1`0`70254592,2,-1,0`0`表n～表\\n,～`～表n\n"),
      cp932("CMD_WAIT`-1`0`69206016,2,-1,0`0`表n`～\n"),
      // empty fields
      "CMD_WAIT`0`0`67108864,2,-1,0`0``\n",
      // negative flags, reserved numbers carried
      "CMD_DRAW`7`-3`-2080374784,5,-9,123456`0`a,b`c\n",
      // a backquote already stored as 0x08
      "CMD_SPECIAL`-1`0`69206016,2,-1,0`0`1,CMD_WAIT\x08-1\x08`x\n",
      // an unknown name is kept
      "CMD_FROM_A_NEWER_EDITOR`1`2`67108864,2,-1,0`0`p`e\n",
      // children, one with a child of its own
      "CMD_GROUP`-1`0`69206016,2,-1,0`2`g`G\n@CMD_WAIT`1`0`67108864,2,-1,0`1`w`W\n"
      "@CMD_COMMENT`-1`0`67108864,2,-1,0`0`c`C\n@CMD_BLOCK`9`0`67108864,2,-1,0`0`b`B\n",
  };
  for (const std::string& line : lines) {
    UxKorvanEditData record;
    readAll(record, line);
    EXPECT_EQ(written(record), line);
  }
}

TEST(CommandRecord, FieldsSurviveARoundTrip) {
  UxKorvanEditData record;
  record.fill(218, 4, FCString(cp932("1\f名前\n表n\n")), FCString(cp932("説明\n表n")), -5, 7);
  record.flags |= 0x80000000u;
  record.reserved1 = 11;
  record.reserved2 = -12;
  record.textVersion = 3;
  UxKorvanEditData back;
  back.readLine(FCString(written(record).c_str()));
  EXPECT_EQ(back.code, 218);
  EXPECT_EQ(back.id, 4);
  EXPECT_EQ(back.aux, -5);
  EXPECT_EQ(back.flags, record.flags);
  EXPECT_EQ(back.layoutVersion(), 7);
  EXPECT_EQ(back.textVersion, 3);
  EXPECT_EQ(back.reserved1, 11);
  EXPECT_EQ(back.reserved2, -12);
  EXPECT_EQ(back.params.str(), cp932("1\f名前\n表n\n"));
  EXPECT_EQ(back.explain.str(), cp932("説明\n表n"));
}

TEST(CommandRecord, BackquotesInTextCannotForgeAField) {
  UxKorvanEditData record;
  record.fill(13, 1, FCString(cp932("a`b～")), FCString("x`y"), 0, 0);
  const std::string line = written(record);
  EXPECT_EQ(line, cp932("CMD_WAIT`1`0`67108864,2,-1,0`0`a\x08") + cp932("b～`x\x08y\n"));
  UxKorvanEditData back;
  back.readLine(FCString(line.c_str()));
  EXPECT_EQ(back.params.str(), cp932("a\x08") + cp932("b～"));
  EXPECT_EQ(back.explain.str(), "x\x08y");
}

TEST(CommandRecord, EscapesOnlyWhereTheCodeAsksForThem) {
  struct Case {
    int code;
    const char* params;
    const char* explain;
  } cases[] = {
      {28, "a\\nb", "a`b"},     // params of 28 escape, explain gets a separator
      {218, "a\\nb", "a\\nb"},  // both
      {228, "a\nb", "a\\nb"},   // explain only
      {13, "a\nb", "a`b"},      // neither: params keep it raw, explain gets a separator
      {232, "a\nb", "a`b"},
  };
  for (const Case& c : cases) {
    UxKorvanEditData record;
    record.fill(c.code, 0, "a\nb", "a\nb", 0, 0);
    std::string line = written(record);
    std::string tail = std::string(c.params) + "`" + c.explain + "\n";
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << c.code;
  }
}

TEST(CommandRecord, FlagsWithoutTheNumbersBit) {
  struct Case {
    const char* line;
    uint32_t flags;
    int32_t textVersion, reserved1, reserved2;
  } cases[] = {
      {"CMD_WAIT`1`2`0`0`p`e", 0x04000000, 2, -1, 0},
      {"CMD_WAIT`1`2`8,5,5,5`0`p`e", 0x04000008, 2, -1, 0},
      {"CMD_WAIT`1`2``0`p`e", 0x04000000, 2, -1, 0},
      // textVersion 1 is not above 1: the fourth number is not read
      {"CMD_WAIT`1`2`69206016,1,-1,77`0`p`e", 69206016, 1, -1, 0},
      {"CMD_WAIT`1`2`69206016,2,-1,77`0`p`e", 69206016, 2, -1, 77},
      // the bit without the numbers: they read as empty fields
      {"CMD_WAIT`1`2`67108864`0`p`e", 0x04000000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    UxKorvanEditData record;
    record.reserved2 = 55;
    EXPECT_EQ(record.readLine(FCString(c.line)), 0) << c.line;
    EXPECT_EQ(record.flags, c.flags) << c.line;
    EXPECT_EQ(record.textVersion, c.textVersion) << c.line;
    EXPECT_EQ(record.reserved1, c.reserved1) << c.line;
    EXPECT_EQ(record.reserved2, c.reserved2) << c.line;
    EXPECT_EQ(record.params, "p");
    EXPECT_EQ(record.explain, "e");
  }
}

TEST(CommandRecord, ReadingFieldsAndNumbers) {
  UxKorvanEditData record;
  EXPECT_EQ(record.readLine(FCString("@CMD_MESSAGE`0x1A`0b101`67108864,2,-1,0`3``,,,7,x`e`more")),
            3);
  EXPECT_EQ(record.code, 28);
  EXPECT_EQ(record.id, 26);
  EXPECT_EQ(record.aux, 5);
  EXPECT_TRUE(record.params.empty());            // an empty field between two backquotes
  EXPECT_EQ(record.explain, ",,,7,x\ne\nmore");  // the fields after it are its further lines
  EXPECT_EQ(record.pageMode, 0);

  EXPECT_EQ(record.readLine(FCString("CMD_MESSAGE`abc``x`-4`a,b,c,0x10,e`z")), 0);
  EXPECT_EQ(record.id, 0);
  EXPECT_EQ(record.aux, 0);
  EXPECT_EQ(record.flags, 0x04000000u);
  EXPECT_EQ(record.pageMode, 16);
  EXPECT_EQ(record.work, 0);

  EXPECT_EQ(record.readLine(FCString("cmd_wait`1`2`0`0`p`e")), 0);
  EXPECT_EQ(record.code, -1);
  EXPECT_EQ(record.unknownName, "cmd_wait");
}

// Names are looked at sixteen bytes at a time: a double-byte character or a line feed before
// the name's backquote sends the line to the field walk wherever it lies, and one after it
// changes nothing.
TEST(CommandRecord, NamesOfEveryLengthReadTheSame) {
  struct Case {
    std::string line;
    int32_t code;
    std::string unknownName;
    int32_t id;
    std::string params;
  };
  const std::string kanji = cp932("表");
  const int32_t wait = CommandCatalog::codeOf("CMD_WAIT");
  const int32_t group = CommandCatalog::codeOf("CMD_MESSAGEGROUP");
  const std::string name17 = "CMD_ABCDEFGHIJKLM";
  const Case cases[] = {
      {"CMD_MESSAGEGROUP`1`2`67108864,2,-1,0`0`p`e", group, "", 1, "p"},
      {name17 + "`3`0`0`0`p`e", -1, name17, 3, "p"},
      {"CMD_WAIT`7`8`0`0`" + kanji + "`e", wait, "", 7, kanji},
      {"CMD_WAIT`7`" + kanji + "`0`0`p`e", wait, "", 7, "p"},
      {name17 + kanji + "`5`6`0`0`p`e", -1, name17 + kanji, 5, "p"},
      {"CMD_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123" + kanji + "`9`0`0`0`p`e", -1,
       "CMD_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123" + kanji, 9, "p"},
      {name17 + "\n`1`0`0`0`p`e", -1, name17, 0, ""},
      {"CMD_WAIT\n`1`0`0`0`p`e", wait, "", 0, ""},
  };
  for (const Case& c : cases) {
    UxKorvanEditData record;
    size_t end = 0;
    EXPECT_EQ(record.readLine(c.line, &end), 0) << c.line;
    EXPECT_EQ(record.code, c.code) << c.line;
    EXPECT_EQ(record.unknownName.str(), c.unknownName) << c.line;
    EXPECT_EQ(record.id, c.id) << c.line;
    EXPECT_EQ(record.params.str(), c.params) << c.line;
  }
}

// Every record written without a raw line feed reads and writes back byte for byte, a stored
// path or a literal "\n" included; only the escapes its code has are turned into line feeds.
TEST(CommandRecord, TextsWithoutLineFeedsReadBackAsStored) {
  struct Case {
    std::string line, params, explain;
  } cases[] = {
      {"CMD_DRAW`1`0`69206016,2,-1,0`0`c:\\new\\a.ymg`c:\\new\n", "c:\\new\\a.ymg", "c:\\new"},
      {"CMD_TITLE`-1`0`67108864,2,-1,0`0`1,a\\n,-1,-1`x\\ny\n", "1,a\\n,-1,-1", "x\\ny"},
      {cp932("CMD_WAIT`1`0`67108864,2,-1,0`0`表\\n`表\\n\n"), cp932("表\\n"), cp932("表\\n")},
      {"CMD_MESSAGE`3`0`70254592,2,-1,0`0`c:\\new`c:\\new\n", "c:\new", "c:\\new"},
      {"CMD_MESSAGEGROUP`-1`0`69206016,2,-1,0`0`c:\\new`c:\\new\n", "c:\new", "c:\new"},
      {"CMD_SELECTBRANCH`5`0`70254592,2,-1,0`0`c:\\new`c:\\new\n", "c:\\new", "c:\new"},
  };
  for (const Case& c : cases) {
    UxKorvanEditData record;
    readAll(record, c.line);
    EXPECT_EQ(record.params.str(), c.params) << c.line;
    EXPECT_EQ(record.explain.str(), c.explain) << c.line;
    EXPECT_EQ(written(record), c.line);
  }
}

// An explanation of several lines (a title screen's choices) comes back whole from codes whose
// explain has no escape, as one line of the stream, before the record that follows it.
TEST(CommandRecord, ExplanationLinesSurviveWithoutAnEscape) {
  const std::string explains[] = {
      cp932("最初から始める: scene001\nゲームを終了する: 終了"),
      "c:\\new\n\\n\n",  // a backslash next to a line feed, and an empty last line
      "\n",
      "a\n\nb",
  };
  for (const std::string& explain : explains) {
    UxKorvanEditData record;
    record.fill(232, -1, "1,scene001,2,x", FCString(std::string_view(explain)), 0, 0);
    const std::string text = written(record) + "CMD_WAIT`1`0`67108864,2,-1,0`0`w`next\n";
    EXPECT_EQ(text.find('\n'), written(record).size() - 1) << "one line";
    UxKorvanEditData back, following;
    size_t pos = 0;
    ASSERT_EQ(back.readTree(text, pos), UxKorvanEditData::TreeRead::Read);
    EXPECT_EQ(back.explain.str(), explain);
    EXPECT_EQ(written(back), written(record));
    ASSERT_EQ(following.readTree(text, pos), UxKorvanEditData::TreeRead::Read);
    EXPECT_EQ(following.explain, "next");
  }
}

TEST(CommandRecord, LinesThatAreNotCommands) {
  for (const char* text : {"", "\nCMD_WAIT`1`0`0`0``", "/CMD_WAIT`1`0`0`0``", "//"}) {
    UxKorvanEditData record;
    record.fill(13, 42, "keep", "me", 1, 1);
    EXPECT_EQ(record.readLine(FCString(text)), -1) << text;
    EXPECT_EQ(record.code, 13);
    EXPECT_EQ(record.id, 42);
    EXPECT_EQ(record.params, "keep");
  }
}

// In a stream of lines each record ends where its line ends; a line without backquotes does
// not swallow the next one. Fields after the explanation are its further lines.
TEST(CommandRecord, RecordsEndAtTheirLine) {
  const std::string text = cp932(
      "junk\n/comment ～\nCMD_WAIT`1`0`0`0`p`e`extra`fields\nCMD_DRAW`2`0`0`0`multi\nline`e\n");
  UxKorvanEditData record;
  size_t pos = 0, end = 0;
  EXPECT_EQ(record.readLine(std::string_view(text).substr(pos), &end), 0);
  EXPECT_EQ(record.code, -1);
  EXPECT_EQ(record.unknownName, "junk");
  pos += end;
  EXPECT_EQ(record.readLine(std::string_view(text).substr(pos), &end), -1);
  pos += end;
  EXPECT_EQ(record.readLine(std::string_view(text).substr(pos), &end), 0);
  EXPECT_EQ(record.code, 13);
  EXPECT_EQ(record.explain, "e\nextra\nfields");
  pos += end;
  EXPECT_EQ(record.readLine(std::string_view(text).substr(pos), &end), 0);
  EXPECT_EQ(record.code, 74);
  EXPECT_EQ(record.params, "multi\nline");
  pos += end;
  EXPECT_EQ(pos, text.size());
}

TEST(CommandRecord, ChildrenAreTheAtLinesPresent) {
  // Three children promised, one present: the record holds one and says so when written.
  std::string text =
      "CMD_GROUP`0`0`67108864,2,-1,0`3``\n@CMD_WAIT`0`0`67108864,2,-1,0`0``\nCMD_DRAW`0`0`0`0``\n";
  UxKorvanEditData record;
  size_t pos = 0;
  ASSERT_EQ(record.readTree(text, pos), UxKorvanEditData::TreeRead::Read);
  EXPECT_EQ(record.children.count(), 1);
  EXPECT_EQ(record.children.first()->code, 13);
  EXPECT_EQ(text.substr(pos), "CMD_DRAW`0`0`0`0``\n");
  EXPECT_EQ(written(record),
            "CMD_GROUP`0`0`67108864,2,-1,0`1``\n@CMD_WAIT`0`0`67108864,2,-1,0`0``\n");

  std::string deep;
  for (int i = 0; i <= UxKorvanEditData::kMaxChildDepth; ++i)
    deep += std::string(i ? "@" : "") + "CMD_GROUP`0`0`0`1``\n";
  UxKorvanEditData nested;
  pos = 0;
  EXPECT_EQ(nested.readTree(deep, pos), UxKorvanEditData::TreeRead::Read);
  deep += "@CMD_GROUP`0`0`0`1``\n";
  UxKorvanEditData tooDeep;
  pos = 0;
  EXPECT_EQ(tooDeep.readTree(deep, pos), UxKorvanEditData::TreeRead::TooDeep);
}

TEST(CommandRecord, UnknownNamesAreKept) {
  UxKorvanEditData record;
  record.readLine(FCString("CMD_NEW`1`2`67108864,2,-1,0`0`p`e"));
  EXPECT_EQ(record.code, -1);
  EXPECT_EQ(written(record), "CMD_NEW`1`2`67108864,2,-1,0`0`p`e\n");
  EXPECT_EQ(written(record, true), "CMD_NEW`1`2`67108864,2,-1,0`0`p`e\n");
  UxKorvanEditData copy;
  copy.copyFrom(record);
  EXPECT_EQ(written(copy), "CMD_NEW`1`2`67108864,2,-1,0`0`p`e\n");
  // A code set by hand outside the catalog has no name.
  record.fill(300, 1, "", "", 0, -1);
  EXPECT_EQ(written(record), "`1`0`67108864,2,-1,0`0``\n");
  EXPECT_EQ(written(record, true), "300`1`0`67108864,2,-1,0`0``\n");
}

// What a cut or odd line reads into is written so that it reads back to itself: half a
// character at the end of a field would swallow the separator after it, and a name starting
// with "/" or "@" would come back as a comment or a child.
TEST(CommandRecord, OddLinesAreWrittenStably) {
  struct Case {
    std::string line, written;
  } cases[] = {
      {"CMD_WAIT`1`0`0`0`ab\x95", "CMD_WAIT`1`0`67108864,2,-1,0`0`ab`\n"},
      {"CMD_WAIT`1`0`0`0`ab`cd\x95", "CMD_WAIT`1`0`67108864,2,-1,0`0`ab`cd\n"},
      {"CMD_NEW\x95", "CMD_NEW`0`0`67108864,2,-1,0`0``\n"},
      {"@/x`1`0`0`0``", "`1`0`67108864,2,-1,0`0``\n"},
      {"@@x`1`0`0`0``", "`1`0`67108864,2,-1,0`0``\n"},
      // lines that end before the fields with escapes
      {"CMD_MESSAGEGROUP`1`0`0`0`p", "CMD_MESSAGEGROUP`1`0`67108864,2,-1,0`0`p`\n"},
      {"CMD_MESSAGE`1", "CMD_MESSAGE`1`0`67108864,2,-1,0`0``\n"},
  };
  for (const Case& c : cases) {
    UxKorvanEditData record;
    EXPECT_EQ(record.readLine(FCString(std::string_view(c.line))), 0) << c.line;
    EXPECT_EQ(written(record), c.written) << c.line;
    UxKorvanEditData again;
    again.readLine(FCString(std::string_view(c.written)));
    EXPECT_EQ(written(again), c.written) << c.line;
  }
}

TEST(CommandRecord, CopyFromMasksFlagsAndSharesChildren) {
  struct Case {
    uint32_t own, other;
    int32_t otherTextVersion;
    uint32_t flags;
    int32_t textVersion;
  } cases[] = {
      {0xFFFFFFFF, 0x00000000, 5, 0x6800FFFF, 0},
      {0x00000000, 0xFFFFFFFF, 5, 0x97FF0000, 5},
      {0x12345678, 0x87654321, 5, 0x87655678, 5},
      {0x04000000, 0x00000000, 9, 0x00000000, 0},
  };
  for (const Case& c : cases) {
    UxKorvanEditData other;
    other.readLine(FCString("CMD_DRAW`3`4`0`0`p`e"));
    other.children.append(new UxKorvanEditData, true);
    other.flags = c.other;
    other.textVersion = c.otherTextVersion;
    other.reserved1 = 21;
    other.reserved2 = 22;
    other.work = 23;
    other.pageMode = 24;
    other.spare = "spare";
    other.source = reinterpret_cast<UxChartNode*>(&other);
    {
      UxKorvanEditData copy;
      copy.flags = c.own;
      copy.reserved2 = 99;
      copy.work = 98;
      copy.children.append(new UxKorvanEditData, true);
      copy.copyFrom(other);
      EXPECT_EQ(copy.flags, c.flags);
      EXPECT_EQ(copy.textVersion, c.textVersion);
      EXPECT_EQ(copy.code, 74);
      EXPECT_EQ(copy.id, 3);
      EXPECT_EQ(copy.aux, 4);
      EXPECT_EQ(copy.params, "p");
      EXPECT_EQ(copy.explain, "e");
      EXPECT_EQ(copy.reserved1, 21);
      EXPECT_EQ(copy.reserved2, 99);
      EXPECT_EQ(copy.work, 0);
      EXPECT_EQ(copy.pageMode, 24);
      EXPECT_TRUE(copy.spare.empty());
      EXPECT_EQ(copy.source, other.source);
      ASSERT_EQ(copy.children.count(), 1);
      EXPECT_EQ(copy.children.first(), other.children.first());
      EXPECT_FALSE(copy.children.owns(copy.children.first()));
    }  // the copy goes first; the child stays other's (a double delete would fail the test)
    EXPECT_EQ(other.children.count(), 1);
  }
}

TEST(CommandRecord, FillAndReset) {
  UxKorvanEditData record;
  record.work = 5;
  record.reserved2 = 8;
  record.fill(28, 2, "a,b,c,3", "x", 1, 15);
  EXPECT_EQ(record.layoutVersion(), 15);
  EXPECT_EQ(record.pageMode, 3);
  EXPECT_EQ(record.reserved2, 0);
  EXPECT_EQ(record.work, 5);
  record.fill(13, 2, "a,b,c,3", "x", 1, 16);  // out of range: the layout version stays
  EXPECT_EQ(record.layoutVersion(), 15);
  EXPECT_EQ(record.pageMode, 0);
  record.fill(13, 2, "", "", 1, -1);
  EXPECT_EQ(record.layoutVersion(), 15);
  record.fill(13, 2, "", "", 1, 0);
  EXPECT_EQ(record.flags, 0x04000000u);

  record.fillMessage(7, FCString(cp932("登録")), FCString(cp932("入力")), "n,m,o,2", 4);
  EXPECT_EQ(record.code, 28);
  EXPECT_EQ(record.id, 7);
  EXPECT_EQ(record.aux, 4);
  EXPECT_EQ(record.explain.str(), cp932("登録.入力"));
  EXPECT_EQ(record.layoutVersion(), 3);
  EXPECT_EQ(record.pageMode, 2);

  record.children.append(new UxKorvanEditData, true);
  record.reserved2 = 31;
  record.source = reinterpret_cast<UxChartNode*>(&record);
  record.reset();
  EXPECT_EQ(record.code, 0);
  EXPECT_EQ(record.id, -1);
  EXPECT_EQ(record.flags, 0x04000000u);
  EXPECT_EQ(record.textVersion, 2);
  EXPECT_EQ(record.reserved1, -1);
  EXPECT_EQ(record.reserved2, 31);
  EXPECT_TRUE(record.children.empty());
  EXPECT_EQ(record.source, nullptr);
  EXPECT_TRUE(record.params.empty());

  UxKorvanEditData fresh;
  EXPECT_EQ(fresh.reserved2, 0);
  EXPECT_EQ(written(fresh), "CMD_INIT`-1`0`67108864,2,-1,0`0``\n");
}

// The numbers of a line are read by the framework's one integer rule, whatever their form.
TEST(CommandRecord, NumbersFollowTheIntegerRule) {
  for (const char* number :
       {"0",          "7",          "-7",         "007",         "2147483647",
        "2147483648", "4294967295", "4294967296", "-2147483649", "123456789012345678901234",
        "0x1F",       "0xg",        "0b101",      "0b2",         " 12",
        "+5",         "-",          "--5",        "-0x5",        "12ab",
        "",           "\x82\x60"}) {
    UxKorvanEditData record;
    const std::string line =
        std::string("CMD_WAIT`") + number + "`" + number + "`0`" + number + "`p`e";
    record.readLine(FCString(line.c_str()));
    EXPECT_EQ(record.id, readInteger32(number)) << number;
    EXPECT_EQ(record.aux, readInteger32(number)) << number;
  }
}

}  // namespace

}  // namespace yumetsu
