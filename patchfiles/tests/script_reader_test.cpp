// The update script reader: lines, header keys and operation lines.
#include <gtest/gtest.h>

#include "patchfiles/operation_line.h"
#include "patchfiles/script_header.h"
#include "patchfiles/script_lines.h"

namespace patchfiles {
namespace {

// After leading blanks are trimmed, "  \t;comment" begins with ";" and is dropped, as is ";u;z".
// Whitespace-only lines vanish, "\tD" becomes "D", CR is stripped, trailing blanks stay, and the
// unterminated "last" is kept.
TEST(ScriptLines, TrimsLeadingBlanksAndDropsEmptyAndCommentLines) {
  std::vector<std::string> lines =
      scriptLines("T=a\r\n  \t;comment\r\n\r\n \t \n\tD\nu;x;y  \r\n;u;z\r\nlast");
  EXPECT_EQ(lines, (std::vector<std::string>{"T=a", "D", "u;x;y  ", "last"}));
}

struct HeaderCase {
  const char* line;
  HeaderKey key;
  const char* value;
};

// The key is chosen by its first letter without case, except that SITE_ names are told apart by
// their suffix. Values skip blanks and extra "=", and end at ";" or a tab. U, Install and SITE_URL
// keep their semicolons, and SITE_URL stops only at the tab. Any line starting with D ends the
// header.
TEST(ScriptHeader, KeysAreKnownByTheirFirstCharacter) {
  const HeaderCase cases[] = {
      {"C=101", HeaderKey::Format, "101"},
      {"CodeFormat = 102;comment", HeaderKey::Format, "102"},
      {"Title = My Game;rest", HeaderKey::Title, "My Game"},
      {"title=lower", HeaderKey::Title, "lower"},
      {"V==\t 5;", HeaderKey::Version, "5"},
      {"U=1;ver.ini;App;Ver", HeaderKey::VersionStore, "1;ver.ini;App;Ver"},
      {"Install=4;game.exe;%sys%\\Games\\", HeaderKey::Install, "4;game.exe;%sys%\\Games\\"},
      {"SITE_URL = http://example.org/a;b\tlabel", HeaderKey::SiteUrl, "http://example.org/a;b"},
      {"site_url=https://example.org", HeaderKey::SiteUrl, "https://example.org"},
      {"Site_Expl=Our page\tx", HeaderKey::SiteLabel, "Our page"},
      {"SITE_OTHER=x", HeaderKey::Ignored, ""},
      {"D", HeaderKey::End, ""},
      {"data", HeaderKey::End, ""},
      {"X=1", HeaderKey::Ignored, ""},
      {"T", HeaderKey::Title, ""},  // no "=": an empty value
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.line);
    HeaderLine line = readHeaderLine(c.line);
    EXPECT_EQ(line.key, c.key);
    EXPECT_EQ(line.value, c.value);
  }
}

TEST(ScriptHeader, ReadsUpToTheDLineAndLeavesTheRestToOperations) {
  ScriptHeader header = parseHeader(
      scriptLines("T=Game\nV=7\nU=4;save\\ver.rnf;version\nI=1;/opt/game/;x\nSITE_URL=http://a\n"
                  "D\nTitle=not a header\nu;a;b\n"));
  EXPECT_EQ(header.format, 100) << "no C line: format 100";
  EXPECT_EQ(header.title, "Game");
  ASSERT_TRUE(header.version);
  EXPECT_EQ(*header.version, "7");
  EXPECT_EQ(header.store.type, 4);
  EXPECT_EQ(header.store.fields, (std::vector<std::string>{"save\\ver.rnf", "version"}));
  ASSERT_TRUE(header.install);
  EXPECT_EQ(header.install->type, 1);
  EXPECT_EQ(header.install->rest, "/opt/game/;x");
  EXPECT_EQ(header.siteUrl, "http://a");
  EXPECT_TRUE(header.ended);
  EXPECT_EQ(header.operationsStart, 6u) << "the T line after D is an operation line";

  ScriptHeader noEnd = parseHeader(scriptLines("C=101\nT=x\n"));
  EXPECT_EQ(noEnd.format, 101);
  EXPECT_FALSE(noEnd.ended);
  EXPECT_EQ(noEnd.operationsStart, 2u);
  EXPECT_FALSE(noEnd.version);
}

// In format 100, blanks right after each ";" are skipped, but blanks inside a name are kept.
// has(i) tells whether argument i was given.
TEST(OperationLines, Format100FieldsSkipBlanksAfterEachSemicolon) {
  OperationLine op = readOperationLine("new\\a.dll; \ta.dll;  old\\a_%1.dll", 100);
  EXPECT_EQ(op.kind, OperationKind::CopyLine);
  EXPECT_EQ(op.args[0], "new\\a.dll");
  EXPECT_EQ(op.args[1], "a.dll");
  EXPECT_EQ(op.args[2], "old\\a_%1.dll");
  EXPECT_TRUE(op.has(2));

  OperationLine noBackup = readOperationLine("a b.txt;c d.txt", 100);
  EXPECT_EQ(noBackup.args[0], "a b.txt");
  EXPECT_EQ(noBackup.args[1], "c d.txt");
  EXPECT_FALSE(noBackup.has(2));
  EXPECT_FALSE(readOperationLine("only", 100).has(1));
}

// In format 101, runs of ";" and tabs act as one separator, so empty fields vanish. Only the first
// letter of "update" matters, and arguments past the third are dropped.
TEST(OperationLines, TabsAndSemicolonsSeparateAlikeInLaterFormats) {
  OperationLine semicolons = readOperationLine("u;x.exe;x.exe", 101);
  for (const char* line : {"u\tx.exe\tx.exe", "u;\t;x.exe\t\tx.exe;", "update;x.exe\t;x.exe"}) {
    SCOPED_TRACE(line);
    OperationLine op = readOperationLine(line, 101);
    EXPECT_EQ(op.kind, semicolons.kind);
    EXPECT_EQ(op.args, semicolons.args);
    EXPECT_EQ(op.argCount, 2);
  }
  OperationLine spaced = readOperationLine("u; a b;c", 101);
  EXPECT_EQ(spaced.args[0], " a b") << "blanks are not separators here";
  OperationLine many = readOperationLine("i;a;b;c;d;e", 101);
  EXPECT_EQ(many.argCount, 3);
  EXPECT_EQ(many.args[2], "c");
}

// "cb" is tested before the plain "c", and letters match without case. A line whose letter names
// no operation, such as "Title=x", is Ignored, and in format 99 every line is.
TEST(OperationLines, TheFirstLetterChoosesTheOperation) {
  const std::pair<const char*, OperationKind> cases[] = {
      {"u;a;b", OperationKind::Update},
      {"d;a", OperationKind::Delete},
      {"m;a", OperationKind::MakeFolder},
      {"cb;a", OperationKind::CreateBackupFolder},
      {"CB;a", OperationKind::CreateBackupFolder},
      {"c;a;b", OperationKind::Copy},
      {"copy;a;b", OperationKind::Copy},
      {"i;a;b", OperationKind::SetIniValue},
      {"e;a", OperationKind::Execute},
      {"r;a;b", OperationKind::Rename},
      {"x;a;b", OperationKind::Ignored},
      {"Title=x", OperationKind::Ignored},
  };
  for (const auto& [line, kind] : cases) EXPECT_EQ(readOperationLine(line, 101).kind, kind) << line;
  EXPECT_EQ(readOperationLine("u;a;b", 99).kind, OperationKind::Ignored)
      << "below 100 nothing runs";
}

}  // namespace
}  // namespace patchfiles
