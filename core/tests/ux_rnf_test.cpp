/*
 * Tests UxRnf's line parsing, its integer reads and writes, and the file life cycle around load,
 * destruction and the retry box. File tests write a settings file into a TempDir and let a UxRnf
 * go out of scope inside a block. They then read the file back, because the table is written on
 * destruction. Prompting is observed through scripted and acting prompters, whose recorded boxes
 * show what the user was asked.
 */
#include "core/ux_rnf.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "core/fc_file.h"
#include "core/prompter.h"
#include "core/testing/acting_prompter.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"

namespace yumetsu {

namespace {

// One input line and the single entry it should give.
struct ParseCase {
  const char* text;
  const char* key;  // null: the line yields no entry
  const char* value;
};

TEST(UxRnfParse, LineSyntax) {
  // A tab, blank or '=' ends the key, and the value stops at the next tab. So "k\tv\tw" gives "v",
  // and "=v" skips the leading '=' and makes "v" the key with an empty value. Trailing blanks stay
  // in the value, and a later '=' as in "a=b" is kept.
  const ParseCase cases[] = {
      {"a = b c", "a", "b c"},
      {"x==1", "x", "1"},
      {"k\tv\tw", "k", "v"},
      {"=v", "v", ""},
      {"k", "k", ""},
      {"k=v  ", "k", "v  "},
      {"  \t k = a=b", "k", "a=b"},
      {"\x81\x40;k=v", nullptr, nullptr},  // ideographic space, then a comment
      {";k=v", nullptr, nullptr},
      {"   ", nullptr, nullptr},
      // "表" ends in 0x5C and "ソ" in 0x5C too: the bytes stay as they are.
      {"\x95\x5c=\x83\x5c", "\x95\x5c", "\x83\x5c"},
  };
  for (const ParseCase& c : cases) {
    UxRnf rnf;
    rnf.parse(c.text);
    SCOPED_TRACE(c.text);
    // A null key marks a comment or blank line, which must leave the table empty.
    if (!c.key) {
      EXPECT_EQ(rnf.size(), 0);
      continue;
    }
    ASSERT_EQ(rnf.size(), 1);
    FCString value;
    ASSERT_TRUE(rnf.getText(value, c.key));
    EXPECT_EQ(value.str(), c.value);
  }
}

TEST(UxRnfParse, FirstOccurrenceWinsAndLineEndsFold) {
  UxRnf rnf;
  // Each CR or LF ends a line, so the empty lines between are skipped. The second "k" is ignored,
  // and the table holds k and m.
  rnf.parse("k=1\r\n\r\n\rk=2\nm=3");
  FCString value;
  ASSERT_TRUE(rnf.getText(value, "k"));
  EXPECT_EQ(value.str(), "1");
  EXPECT_EQ(rnf.size(), 2);
}

TEST(UxRnfGet, IntegersIndexesAndMisses) {
  UxRnf rnf;
  // "m=12abc" reads as 12 and "z=abc" as 0, yet both are reported found because the key exists.
  // "hint.item.3" is reached through key "hint.item." with index 3.
  rnf.parse("h=0x1F\nb=0b101\nm=12abc\nz=abc\nhint.item.3=7\n");
  const std::pair<const char*, int32_t> cases[] = {{"h", 31}, {"b", 5}, {"m", 12}, {"z", 0}};
  for (const auto& [key, expected] : cases) {
    int32_t out = -99;
    EXPECT_TRUE(rnf.getInteger(out, key)) << key;
    EXPECT_EQ(out, expected) << key;
  }
  int32_t out = -99;
  EXPECT_TRUE(rnf.getInteger(out, "hint.item.", 3));
  EXPECT_EQ(out, 7);
  out = -99;
  // Index 4 forms "hint.item.4", which is absent.
  EXPECT_FALSE(rnf.getInteger(out, "hint.item.", 4));
  EXPECT_EQ(out, -99) << "a miss leaves out unchanged";
}

TEST(UxRnfSet, IntegersAsSignedDecimalAndLineBreaksRefused) {
  UxRnf rnf;
  EXPECT_TRUE(rnf.setInteger("min", INT32_MIN));
  // Index 2 appends "2" to the key, giving "n2".
  EXPECT_TRUE(rnf.setInteger("n", 7, 2));
  EXPECT_FALSE(rnf.setText("k", "v\ninjected=1"));
  EXPECT_FALSE(rnf.setText("a\rb", "v"));
  FCString out;
  rnf.dump(out);
  // The refused sets leave no trace. The entries come out in byte order, "min" before "n2", with
  // INT32_MIN in signed decimal.
  EXPECT_EQ(out.str(), "min=-2147483648\nn2=7\n");
}

TEST(UxRnfFile, DestroySavesTableOrderWithLineFeeds) {
  TempDir dir;
  // The file has CRLF endings, a comment and a blank line, none of which survive the save.
  std::string path = dir.write("s.rnf", "; comment\r\nzeta=1\r\n\r\nalpha = two words\r\n");
  {
    UxRnf rnf(FCString(path.c_str()));
    FCString value;
    ASSERT_TRUE(rnf.getText(value, "alpha"));
    EXPECT_EQ(value.str(), "two words");
    int32_t width = 0;
    // "width" is absent, so out gets the default 600. With storeDefault true the default is
    // entered into the table, yet the call returns false.
    EXPECT_FALSE(rnf.getInteger(width, "width", 600, -1, true));
    EXPECT_EQ(width, 600);
  }
  // Destruction rewrites the file in key order with LF endings. The comment is dropped and the
  // blanks around '=' are gone.
  EXPECT_EQ(TempDir::read(path), "alpha=two words\nwidth=600\nzeta=1\n");
}

TEST(UxRnfFile, MissingFileIsCreatedWithStoredDefaults) {
  TempDir dir;
  std::string path = dir.file("new.rnf");
  {
    UxRnf rnf;
    // A missing file makes load return false while loadFailed stays false, so destruction still
    // saves.
    EXPECT_FALSE(rnf.load(FCString(path.c_str())));
    FCString name;
    EXPECT_FALSE(rnf.getText(name, "name", FCString("x"), -1, true));
    EXPECT_EQ(name.str(), "x");
  }
  EXPECT_EQ(TempDir::read(path), "name=x\n");
}

TEST(UxRnfFile, KeepUnsavedLeavesTheFileUntouched) {
  TempDir dir;
  const std::string original = "; kept\r\nb=2\r\na=1\r\n";
  std::string path = dir.write("theme.txt", original);
  {
    UxRnf rnf(FCString(path.c_str()));
    // Called right after load, so the later setText changes only the table and never the file.
    rnf.keepUnsaved();
    rnf.setText("c", "3");
  }
  EXPECT_EQ(TempDir::read(path), original);
}

TEST(UxRnfFile, DestroyWithAnUnwritablePathDoesNotThrow) {
  TempDir dir;
  // A regular file where the folder should be: no save can succeed, even as root.
  dir.write("blocker", "x");
  // The parent of this path is a regular file, so neither the file nor its folder can be created.
  std::string path = dir.file("blocker/s.rnf");
  EXPECT_NO_THROW({
    UxRnf rnf;
    rnf.load(FCString(path.c_str()));
    rnf.setText("k", "v");
  });
  // The destructor's failed save is swallowed and leaves nothing behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Reads a settings file that exists but cannot be opened, gives up in the retry box, edits the
// table and lets the object go. Returns the one box asked.
PromptRecord giveUpReadingAndEdit(const std::string& path) {
  // The prompter is scripted to answer cancel, so the first retry box gives up the read.
  ScriptedPrompter prompter{kAnswerCancel};
  {
    UxRnf rnf;
    EXPECT_FALSE(rnf.load(FCString(path.c_str()), prompter));
    EXPECT_TRUE(rnf.loadFailed());
    EXPECT_EQ(rnf.size(), 0);
    rnf.setText("c", "3");
    // After giving up, save refuses even though the table was edited.
    EXPECT_FALSE(rnf.save()) << "the table does not hold what the file holds";
  }
  EXPECT_EQ(prompter.asked().size(), 1u);
  // Returns an empty record when no box was asked, so the indexing below is never reached on an
  // empty list.
  if (prompter.asked().empty()) return {};
  const PromptRecord& box = prompter.asked()[0];
  EXPECT_EQ(box.title, "FCFile - open");
  EXPECT_EQ(box.buttons, PromptButtons::RetryCancel);
  // rfind with position 0 returns 0 only when the box text starts with the path.
  EXPECT_EQ(box.text.rfind(path, 0), 0u) << "the box names the file";
  return box;
}

const std::string kSettings = "; kept\r\nb=2\r\na=1\r\n";

TEST(UxRnfFile, AFileThatCannotBeReadIsNeverSavedOver) {
  {
    SCOPED_TRACE("a folder in the file's place");
    TempDir dir;
    const std::string path = dir.file("settings.rnf");
    // Writing an entry beneath "settings.rnf" makes it a folder.
    dir.write("settings.rnf/inside", "x");
    giveUpReadingAndEdit(path);
    EXPECT_EQ(TempDir::read(dir.file("settings.rnf/inside")), "x");
  }
  {
    SCOPED_TRACE("held exclusively by another open");
    TempDir dir;
    const std::string path = dir.write("settings.rnf", kSettings);
    FCFile holder;
    // The holder opens with kShareNone, so load's shared read open is expected to fail while the
    // holder stays open.
    ASSERT_EQ(holder.open(FCString(path.c_str()), FileCreation::OpenExisting, kFileRead, kShareNone,
                          0, true),
              0);
    giveUpReadingAndEdit(path);
    // The file is closed only after the helper's object was destroyed, so the check below shows
    // the destruction wrote nothing.
    holder.close();
    EXPECT_EQ(TempDir::read(path), kSettings);
  }
}

TEST(UxRnfFile, AFileWithoutReadPermissionIsNeverSavedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from reading";
  TempDir dir;
  const std::string path = dir.write("settings.rnf", kSettings);
  // Mode 0 removes all permissions; the chmod afterwards restores them so the file can be read
  // back.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  giveUpReadingAndEdit(path);
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(TempDir::read(path), kSettings);
}

TEST(UxRnfFile, RetryReadsTheFileOnceItIsFree) {
  TempDir dir;
  const std::string path = dir.write("settings.rnf", "a=1\n");
  // The FCFile is held in an optional so the callback can close it by resetting.
  std::optional<FCFile> holder(std::in_place);
  ASSERT_EQ(holder->open(FCString(path.c_str()), FileCreation::OpenExisting, kFileRead, kShareNone,
                         0, true),
            0);
  // When the box is asked, the callback releases the file and answers retry, so the next open in
  // the load loop succeeds.
  ActingPrompter prompter([&holder](int, const PromptRecord&) {
    holder.reset();  // the other program lets the file go
    return int(kAnswerRetry);
  });
  {
    UxRnf rnf;
    EXPECT_TRUE(rnf.load(FCString(path.c_str()), prompter));
    EXPECT_FALSE(rnf.loadFailed());
    rnf.setText("b", "2");
  }
  EXPECT_EQ(prompter.asked().size(), 1u);
  // The saved file keeps the read entry and adds the new one, with LF endings.
  EXPECT_EQ(TempDir::read(path), "a=1\nb=2\n");
}

TEST(UxRnfFile, OnlyAMissingFileStartsEmptyWithoutAsking) {
  TempDir dir;
  ScriptedPrompter prompter;  // any box would throw
  // A missing file and a missing folder both count as missing, so neither asks a box.
  for (const char* name : {"missing.rnf", "missing_folder/missing.rnf"}) {
    SCOPED_TRACE(name);
    UxRnf rnf;
    EXPECT_FALSE(rnf.load(FCString(dir.file(name).c_str()), prompter));
    EXPECT_FALSE(rnf.loadFailed());
    // keepUnsaved stops destruction from creating either file.
    rnf.keepUnsaved();
  }
  EXPECT_TRUE(prompter.asked().empty());
}

}  // namespace

}  // namespace yumetsu
