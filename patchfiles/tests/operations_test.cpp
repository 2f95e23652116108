// The operations of update scripts, run over temporary folders and checked against the exact
// resulting trees.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "file_texts.h"
#include "patchfiles/tests/update_fixture.h"
#include "patchfiles_texts.h"

namespace patchfiles_testing {
namespace {

using patchfiles::ExecPermission;
using patchfiles::RunOutcome;
using Tree = std::map<std::string, std::string>;

// Marker value in a Tree that stands for a folder, not for file content. plant makes a folder for
// it, and expected trees list each folder with it, so a file whose content is exactly "<dir>"
// cannot be planted.
constexpr const char* kDir = "<dir>";

// Adds helpers to UpdateFixture for seeding install and patch trees, and for the path prefixes
// that log lines and program folders are expected to show.
class Operations : public UpdateFixture {
protected:
  // Makes every entry of files under root. A kDir value creates that folder with any missing
  // parents; any other value is passed to put as the file's content.
  static void plant(const fs::path& root, const Tree& files) {
    for (const auto& [name, content] : files) {
      if (content == kDir) {
        fs::create_directories(root / name);
      } else {
        put(root, name, content);
      }
    }
  }
  // The native install folder as the log shows it, ending in "/".
  std::string shownInstall() const { return install.string() + "/"; }
  // Same form as shownInstall, for the patch folder. It is also the folder a started program is
  // expected to run in.
  std::string shownPatch() const { return patch.string() + "/"; }
};

// One table row: the starting install and patch trees, the operation lines placed after the "D"
// line, the whole install tree expected after the run, and the expected failure count.
struct TreeCase {
  const char* name;
  Tree install;
  Tree patch;
  // Format 100 lines, since the script built from them has no C line.
  const char* lines;
  Tree expected;
  // Zero also means the outcome must be Updated with exactly one version write; any failure means
  // Failed and no write.
  int failures;
};

// In the counter case, old/a_00000000.dll already exists, so the backup of a.dll takes the next
// number and lands at old/a_00000001.dll. In the last case, "a;nofolder\\a" fails, "b;b" still
// copies, and "malformed" fails, which makes 2 failures.
TEST_F(Operations, Format100LinesGiveTheExactTree) {
  const TreeCase cases[] = {
      {"the backup counter skips names that exist",
       {{"a.dll", "old"}, {"old/a_00000000.dll", "older"}},
       {{"new/a.dll", "new"}},
       "new\\a.dll;a.dll;old\\a_%1.dll\n",
       {{"a.dll", "new"},
        {"old", kDir},
        {"old/a_00000000.dll", "older"},
        {"old/a_00000001.dll", "old"}},
       0},
      {"files and folders are copied into existing folders",
       {{"sub/keep.txt", "k"}},
       {{"new/b.txt", "b"}, {"pack/x.txt", "x"}, {"pack/in/y.txt", "y"}},
       "new\\b.txt; sub\\b.txt\npack;\tsub\\pack\n",
       {{"sub", kDir},
        {"sub/keep.txt", "k"},
        {"sub/b.txt", "b"},
        {"sub/pack", kDir},
        {"sub/pack/x.txt", "x"},
        {"sub/pack/in", kDir},
        {"sub/pack/in/y.txt", "y"}},
       0},
      {"nothing to back up when the destination is new",
       {},
       {{"a.dll", "new"}},
       "a.dll;a.dll;old\\a_%1.dll\n",
       {{"a.dll", "new"}},
       0},
      {"a missing backup folder keeps the old file",
       {{"a.dll", "old"}},
       {{"a.dll", "new"}},
       "a.dll;a.dll;missing\\a_%1.dll\n",
       {{"a.dll", "old"}},
       1},
      {"a taken backup name without %1 is a failure",
       {{"a.dll", "old"}, {"a.bak", "bak"}},
       {{"a.dll", "new"}},
       "a.dll;a.dll;a.bak\n",
       {{"a.dll", "old"}, {"a.bak", "bak"}},
       1},
      {"a missing source backs nothing up",
       {{"a.dll", "old"}, {"old", kDir}},
       {},
       "nothing.dll;a.dll;old\\a_%1.dll\n",
       {{"a.dll", "old"}, {"old", kDir}},
       1},
      {"a copy into a missing folder fails, the other lines run",
       {},
       {{"a", "1"}, {"b", "2"}},
       "a;nofolder\\a\nb;b\nmalformed\n",
       {{"b", "2"}},
       2},
  };
  // Each case starts from empty install and patch folders, so files from an earlier case cannot
  // satisfy or spoil the expected tree.
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(install);
    fs::remove_all(patch);
    fs::create_directories(install);
    fs::create_directories(patch);
    plant(install, c.install);
    plant(patch, c.patch);
    // The header has a title, version 2 and a version store, and the install line comes before the
    // D line. The operation lines follow D.
    script("T=Game\nV=2\nU=2;Software\\Game;Version\n" + installLine() + "D\n" + c.lines);
    // A new key store makes writes count only this case's version write.
    keys = FakeKeyStore();
    auto run = runToTheEnd();
    EXPECT_EQ(treeOf(install), c.expected);
    EXPECT_EQ(run->failures(), c.failures);
    EXPECT_EQ(run->outcome(), c.failures == 0 ? RunOutcome::Updated : RunOutcome::Failed);
    EXPECT_EQ(keys.writes, c.failures == 0 ? 1 : 0)
        << "a failure keeps the version from being written";
  }
}

// The first log entry shows the destination with the install prefix, and the script's backslash
// appears as "/".
TEST_F(Operations, Format100LogShowsTheDestination) {
  put(patch, "a.dll", "new");
  script(installLine() + "D\na.dll;sub\\a.dll\n");
  // The folder is made before the run because a format 100 copy into a missing folder fails, as
  // the table case above shows.
  fs::create_directories(install / "sub");
  runToTheEnd();
  ASSERT_FALSE(ui.log.empty());
  EXPECT_EQ(ui.log.front(), shownInstall() + "sub/a.dll");
}

// Runs the same script once for each separator given by the parameter.
class EveryOperation : public Operations, public ::testing::WithParamInterface<char> {};

// The sample has cb, u, d, m, c, i, r, e and x lines. bk_00000000 is planted, so cb takes
// bk_00000001 and every %backup% expands to it. keep/ is not planted, yet the expected tree holds
// keep/b_00000000.dll. The two i lines keep the CRLF endings and the comment, change Volume and
// append a new [Extra] section.
TEST_P(EveryOperation, LaterFormatsRunEveryOperation) {
  const char separator = GetParam();
  const std::string conf = "; settings\r\n[Main]\r\nVolume=10\r\nName=x\r\n";
  plant(install, {{"a.dll", "a-old"},
                  {"sub/b.dll", "b-old"},
                  {"gone.txt", "gone"},
                  {"olddir/f.txt", "f"},
                  {"conf.ini", conf},
                  {"rename_me.txt", "r"},
                  {"bk_00000000/placeholder", "p"}});
  plant(patch, {{"new/a.dll", "a-new"}, {"new/b.dll", "b-new"}, {"setup.sh", "#!/bin/sh\n"}});
  std::string operations =
      "cb;bk_%1\\\n"
      "u;new\\a.dll;a.dll;%backup%a.dll\n"
      "u;new\\b.dll;sub\\b.dll;keep\\b_%1.dll\n"
      "d;gone.txt;%backup%gone.txt\n"
      "d;olddir\\;%backup%olddir\\\n"
      "m;made\\deep\n"
      "c;conf.ini;%backup%conf.ini\n"
      "i;conf.ini;Main,Volume,80\n"
      "i;conf.ini;Extra,Key,a,b\n"
      "r;rename_me.txt;renamed.txt\n"
      "e;setup.sh;--quiet \"two words\"\n"
      "x;ignored;line\n";
  // Only the operation lines are rewritten. The "; settings" comment inside conf stays as it is.
  for (char& c : operations)
    if (c == ';') c = separator;
  script("C=101\nT=Game\n" + installLine() + "D\n" + operations);

  // e starts the program only with Allowed; any other permission would leave launcher.started
  // empty.
  auto run = runToTheEnd(ExecPermission::Allowed);

  EXPECT_EQ(run->failures(), 0) << ui.logText();
  EXPECT_EQ(
      treeOf(install),
      (Tree{{"a.dll", "a-new"},
            {"bk_00000000", kDir},
            {"bk_00000000/placeholder", "p"},
            {"bk_00000001", kDir},
            {"bk_00000001/a.dll", "a-old"},
            {"bk_00000001/gone.txt", "gone"},
            {"bk_00000001/olddir", kDir},
            {"bk_00000001/olddir/f.txt", "f"},
            {"bk_00000001/conf.ini", conf},
            {"sub", kDir},
            {"sub/b.dll", "b-new"},
            {"keep", kDir},
            {"keep/b_00000000.dll", "b-old"},
            {"made", kDir},
            {"made/deep", kDir},
            {"conf.ini", "; settings\r\n[Main]\r\nVolume=80\r\nName=x\r\n[Extra]\r\nKey=a,b\r\n"},
            {"renamed.txt", "r"}}));
  ASSERT_EQ(launcher.started.size(), 1u);
  // The program is the patch file. Its parameters are split on blanks, with the quoted pair kept
  // as one argument, and it runs in the patch folder shown with a trailing "/".
  EXPECT_EQ(launcher.started[0].program, (patch / "setup.sh").string());
  EXPECT_EQ(launcher.started[0].args, (std::vector<std::string>{"--quiet", "two words"}));
  EXPECT_EQ(launcher.started[0].folder, shownPatch());

  // The c and e lines and the ignored x line add no entry of their own. The i entries show the raw
  // value field under the file, and the list ends with a fixed closing text.
  const std::string I = shownInstall(), P = shownPatch(), arrow = sjis("\n  ↓\n");
  EXPECT_EQ(ui.log, (std::vector<std::string>{
                        "CreateBackupFolder...",
                        P + "new/a.dll" + arrow + I + "a.dll",
                        P + "new/b.dll" + arrow + I + "sub/b.dll",
                        "DELETE: " + I + "gone.txt",
                        "DELETE: " + I + "olddir/",
                        "MKDIR: " + I + "made/deep",
                        "INI: " + I + "conf.ini\n  Main,Volume,80",
                        "INI: " + I + "conf.ini\n  Extra,Key,a,b",
                        "RENAME: " + I + "rename_me.txt",
                        sjis("ＯＫを押すと終了します。"),
                    }));
}

// The names must be valid test names, so each separator gets a word instead of the character.
INSTANTIATE_TEST_SUITE_P(Separators, EveryOperation, ::testing::Values(';', '\t'),
                         [](const auto& info) {
                           return info.param == ';' ? "Semicolons" : "Tabs";
                         });

// A %backup% argument fails unless the latest cb succeeded and its folder still exists. Traced
// counts: with no cb, both lines fail (2). A blocked cb fails along with its 4 lines (5). A failed
// second cb makes the u fail (2). Deleting bk_00000000 leaves only the u failing (1). Format 100
// has no cb, so 1.
TEST_F(Operations, BackupPlaceholderWithoutAFolderFailsAndTouchesNothing) {
  const Tree installed = {
      {"a.dll", "old"}, {"gone.txt", "g"}, {"keep.txt", "k"}, {"blocker", "a file"}};
  // The tree after the first successful cb.
  const Tree withFirstBackup = [&] {
    Tree tree = installed;
    tree["bk_00000000"] = kDir;
    return tree;
  }();
  const struct {
    const char* name;
    const char* header;  // "C=101\n" or nothing (format 100)
    const char* lines;
    Tree expected;
    int failures;
  } cases[] = {
      {"no cb ran", "C=101\n", "u;a.dll;a.dll;%backup%a_%1.dll\nm;%backup%made\n", installed, 2},
      {"the cb folder cannot be made (a file is in the way)", "C=101\n",
       "cb;blocker\\bk_%1\\\n"
       "u;a.dll;a.dll;%backup%a.dll\n"
       "d;gone.txt;%backup%gone.txt\n"
       "c;keep.txt;%backup%keep.txt\n"
       "m;%backup%made\n",
       installed, 5},
      {"the last cb failed after one that worked", "C=101\n",
       "cb;bk_%1\\\ncb;blocker\\bk_%1\\\nu;a.dll;a.dll;%backup%a.dll\n", withFirstBackup, 2},
      {"the cb folder is gone", "C=101\n",
       "cb;bk_%1\\\nd;bk_00000000\\\nu;a.dll;a.dll;%backup%a.dll\n", installed, 1},
      {"format 100 has no cb", "", "a.dll;a.dll;%backup%a_%1.dll\n", installed, 1},
      {"with a folder every argument takes it", "C=101\n",
       "cb;bk_%1\\\nm;%backup%made\nr;keep.txt;%backup%keep.txt\n",
       [&] {
         Tree tree = withFirstBackup;
         tree.erase("keep.txt");
         tree["bk_00000000/made"] = kDir;
         tree["bk_00000000/keep.txt"] = "k";
         return tree;
       }(),
       0},
  };
  // install is rebuilt for each case. patch is not cleared, but put rewrites a.dll each time.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(install);
    fs::create_directories(install);
    plant(install, installed);
    put(patch, "a.dll", "new");
    script(std::string(c.header) + installLine() + "D\n" + c.lines);
    auto run = runToTheEnd();
    EXPECT_EQ(run->failures(), c.failures) << ui.logText();
    // Failing %backup% arguments must not create a folder named after the placeholder.
    EXPECT_EQ(treeOf(install), c.expected) << "nothing named %backup% is made";
  }
}

// The cases show that paths match existing names regardless of case, keeping the existing
// spelling. cb takes the lowest free number: three cb give 0, 1, 2; deleting 1 makes the next cb
// reuse 1 and the one after take 3. In the last case the first backup moves "0" out, the second
// backs up "new", and the final u reuses the freed a_00000000.dll inside the existing old/.
TEST_F(Operations, LaterOperationsSeeWhatEarlierOnesChanged) {
  const struct {
    const char* name;
    Tree installed;
    const char* lines;
    Tree expected;
  } cases[] = {
      {"a folder made is found in any case",
       {},
       "m;Sub\\Deep\nu;a.txt;SUB\\deep\\a.txt\n",
       {{"Sub", kDir}, {"Sub/Deep", kDir}, {"Sub/Deep/a.txt", "new"}}},
      {"a renamed folder is found by its new name",
       {{"old/f.txt", "f"}},
       "r;old;New\nu;a.txt;new\\a.txt\n",
       {{"New", kDir}, {"New/f.txt", "f"}, {"New/a.txt", "new"}}},
      {"counters continue, and start again where a name was removed",
       {},
       "cb;bk_%1\ncb;bk_%1\ncb;bk_%1\nd;bk_00000001\ncb;bk_%1\ncb;bk_%1\n",
       {{"bk_00000000", kDir},
        {"bk_00000001", kDir},
        {"bk_00000002", kDir},
        {"bk_00000003", kDir}}},
      {"a rename frees a counter",
       {},
       "cb;bk_%1\ncb;bk_%1\nr;bk_00000000;kept\ncb;bk_%1\ncb;bk_%1\n",
       {{"bk_00000000", kDir}, {"bk_00000001", kDir}, {"bk_00000002", kDir}, {"kept", kDir}}},
      {"a name taken in another case counts",
       {{"BK_00000000", kDir}},
       "cb;bk_%1\ncb;Bk_%1\n",
       {{"BK_00000000", kDir}, {"bk_00000001", kDir}, {"Bk_00000002", kDir}}},
      {"backups of one file count on",
       {{"a.dll", "0"}},
       "u;a.txt;a.dll;old\\a_%1.dll\nu;a.txt;a.dll;old\\a_%1.dll\nd;old\\a_00000000.dll\n"
       "u;a.txt;a.dll;OLD\\a_%1.dll\n",
       {{"a.dll", "new"},
        {"old", kDir},
        {"old/a_00000000.dll", "new"},
        {"old/a_00000001.dll", "new"}}},
  };
  // Only the install folder is reset per case. The source a.txt in patch always holds "new".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(install);
    fs::create_directories(install);
    plant(install, c.installed);
    put(patch, "a.txt", "new");
    script("C=101\n" + installLine() + "D\n" + c.lines);
    auto run = runToTheEnd();
    EXPECT_EQ(run->failures(), 0) << ui.logText();
    EXPECT_EQ(treeOf(install), c.expected);
  }
}

// The script must see changes the program made during the e line. Its removal of bk_00000000 lets
// the third cb reuse that number, and after the run MADE\\b.txt lands in the program's "Made"
// rather than the script's "made".
TEST_F(Operations, ChangesMadeByAProgramAreSeen) {
  put(patch, "a.txt", "new");
  put(patch, "tool", "#!/bin/sh\n");
  // The program removes the first backup folder and makes a folder the script then names.
  launcher.onStart = [this] {
    fs::remove(install / "bk_00000000");
    fs::create_directories(install / "Made");
  };
  script(
      "C=101\n" + installLine() +
      "D\ncb;bk_%1\ncb;bk_%1\nm;made\nu;a.txt;made\\a.txt\ne;tool\ncb;bk_%1\nu;a.txt;MADE\\b.txt\n");
  auto run = runToTheEnd(ExecPermission::Allowed);
  EXPECT_EQ(run->failures(), 0) << ui.logText();
  EXPECT_EQ(treeOf(install), (Tree{{"bk_00000000", kDir},
                                   {"bk_00000001", kDir},
                                   {"made", kDir},
                                   {"made/a.txt", "new"},
                                   {"Made", kDir},
                                   {"Made/b.txt", "new"}}));
}

TEST_F(Operations, PathsTooLongForTheSystemAreRefusedBeforeAnythingIsMade) {
  // Returns count repetitions of "d\\". For example, 2,100 parts give 4,200 characters of script
  // path, and the 1,500 parts at the end give 3,000.
  auto parts = [](int count) {
    std::string path;
    for (int i = 0; i < count; ++i) path += "d\\";
    return path;
  };
  const std::string longName(256, 'n');
  const std::string tooLong = sjis("  → 長すぎるパスは使えません: ");
  const struct {
    const char* name;
    std::string lines;
    std::string reason;  // the log text of the refusal
  } cases[] = {
      {"a folder of 2,100 parts", "m;" + parts(2100), tooLong},
      {"a name of 256 bytes", "m;ok\\" + longName, tooLong},
      {"an update's destination", "u;a.txt;" + parts(2100) + "a.txt", tooLong},
      {"a backup name", "cb;" + parts(2100) + "bk_%1",
       sjis("  → バックアップに失敗したため、変更しませんでした。")},
  };
  // a.txt is put once because each case must leave install empty, which the loop checks.
  put(patch, "a.txt", "new");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the log makes the reason search look only at this case's entries.
    ui.log.clear();
    script("C=101\n" + installLine() + "D\n" + c.lines + "\n");
    auto run = runToTheEnd();
    EXPECT_EQ(run->failures(), 1);
    EXPECT_EQ(treeOf(install), Tree{}) << "nothing is made";
    EXPECT_NE(ui.logText().find(c.reason), std::string::npos) << ui.logText();
  }
  // A deep path the system allows is made whole.
  script("C=101\n" + installLine() + "D\nm;" + parts(1500) + "\n");
  auto run = runToTheEnd();
  EXPECT_EQ(run->failures(), 0) << ui.logText();
  fs::path deepest = install;
  for (int i = 0; i < 1500; ++i) deepest /= "d";
  EXPECT_TRUE(fs::is_directory(deepest));
}

TEST_F(Operations, CopiesAndBackupsIntoWhatTheyCopyAreRefusedBeforeAnythingIsWritten) {
  const std::string intoItself =
      sjis("  → コピー先がコピー元の中にあるため、コピーしませんでした: ");
  const std::string backupInside =
      sjis("  → バックアップ先が対象の中にあるため、変更しませんでした。");
  enum Layout { OneFolder, InstallInsidePatch, Apart };
  const struct {
    const char* name;
    Layout layout;
    const char* lines;  // of format 101, or of format 100 when they start with "."
    std::string reason;
  } cases[] = {
      {"'.' with no install line", OneFolder, "u;.;copy", intoItself},
      {"'./'", OneFolder, "u;./;copy", intoItself},
      {"'.\\'", OneFolder, "u;.\\;copy", intoItself},
      {"a folder over itself", OneFolder, "u;sub\\;sub\\\\", intoItself},
      {"another case", OneFolder, "u;sub;SUB\\copy", intoItself},
      {"through a link", OneFolder, "u;link;sub\\copy", intoItself},
      {"the install folder inside the patch folder", InstallInsidePatch, "u;.;copy", intoItself},
      {"a copy line", InstallInsidePatch, ".;copy", intoItself},
      {"c inside the install folder", Apart, "c;sub;sub\\deeper\\copy", intoItself},
      {"'sub\\..'", OneFolder, "u;sub\\..;copy", sjis("  → フォルダの外を指すパスは使えません: ")},
      {"a deleted folder's backup inside it", Apart, "d;sub\\;sub\\bk_%1\\", backupInside},
      {"a backup folder inside the deleted one", Apart, "cb;sub\\bk_%1\\\nd;sub\\;%backup%sub\\",
       backupInside},
      {"an updated folder's backup inside it", Apart, "u;new;sub;SUB\\old_%1", backupInside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.log.clear();
    fs::remove_all(patch);
    fs::remove_all(install);
    // Picks where sub/a.txt and sub/in/b.txt are planted for this layout.
    fs::path installed = c.layout == OneFolder            ? patch
                         : c.layout == InstallInsidePatch ? patch / "inst"
                                                          : install;
    plant(installed, {{"sub/a.txt", "a"}, {"sub/in/b.txt", "b"}});
    // The link makes "link" lead to sub, so a copy through it targets sub from inside.
    if (c.layout == OneFolder) fs::create_directory_symlink("sub", patch / "link");
    plant(patch, {{"new/n.txt", "n"}});
    // Only ".;copy" starts with "." and so runs as format 100.
    const std::string header = c.lines[0] == '.' ? "" : "C=101\n";
    std::string lines = std::string(c.lines) + "\n";
    // Other layouts name the install folder with an I=1 line ending in "/".
    script(header + (c.layout == OneFolder ? "" : "I=1;" + installed.string() + "/\n") + "D\n" +
           lines);
    // Snapshot of the folder that holds patch, so a write into patch or anything beside it would
    // show.
    const Tree before = treeOf(patch.parent_path());
    auto run = runToTheEnd();
    // rfind at 0 tests the prefix. In that case the cb has already made its empty folder before
    // the d line is refused.
    if (c.layout == Apart && std::string(c.lines).rfind("cb;", 0) == 0) {
      // The backup folder made by "cb" is all that changed.
      EXPECT_EQ(treeOf(installed / "sub" / "bk_00000000"), Tree{});
    } else {
      EXPECT_EQ(treeOf(patch.parent_path()), before) << "nothing is written";
    }
    EXPECT_GE(run->failures(), 1);
    EXPECT_EQ(run->outcome(), RunOutcome::Failed);
    EXPECT_EQ(run->status(),
              FCString(std::string_view(sjis("アップデートに失敗したファイルがあります。"))));
    EXPECT_NE(ui.logText().find(c.reason), std::string::npos) << ui.logText();
  }
}

// blocker is a file, so blocker\\a_%1.dll has no folder to go into. x.bak exists and has no %1, so
// the d line has no free backup name. Both lines must fail and leave x.txt and a.dll unchanged.
TEST_F(Operations, AFailedBackupLeavesTheFileAlone) {
  plant(install, {{"a.dll", "old"}, {"blocker", "a file"}, {"x.txt", "x"}, {"x.bak", "b"}});
  put(patch, "a.dll", "new");
  // The backup folder cannot be made (a file is in the way); the backup name is taken.
  script("C=101\n" + installLine() + "D\nu;a.dll;a.dll;blocker\\a_%1.dll\nd;x.txt;x.bak\n");
  Tree before = treeOf(install);
  auto run = runToTheEnd();
  EXPECT_EQ(run->failures(), 2);
  EXPECT_EQ(treeOf(install), before);
}

// A failed file operation logs the file and the reason, not only that it failed.
TEST_F(Operations, FailedFileOperationsLogTheFileAndTheReason) {
  // A file where a folder is expected makes both the copy and the folder creation fail with the
  // open-path-not-found text.
  plant(install, {{"blocker", "a file"}});
  put(patch, "a.dll", "new");
  script("C=101\n" + installLine() + "D\nu;a.dll;blocker\\a.dll\nm;blocker\\sub\n");
  auto run = runToTheEnd();
  EXPECT_EQ(run->failures(), 2);
  const std::string pathNotFound = ::file_texts::kOpenPathNotFound;
  // Each expected entry is the failure text, a space, the shown path, and the reason joined
  // directly after it.
  const std::string failed = std::string(patchfiles_texts::kLogFailure) + " ";
  EXPECT_NE(ui.logText().find(failed + shownInstall() + "blocker/a.dll" + pathNotFound),
            std::string::npos)
      << ui.logText();
  EXPECT_NE(ui.logText().find(failed + shownInstall() + "blocker/sub" + pathNotFound),
            std::string::npos)
      << ui.logText();
}

// install/link and patch/plink lead outside. Each line below escapes through "..", an absolute or
// drive or share path, or a link, whether as source, destination or backup, so every one must
// fail.
TEST_F(Operations, PathsLeavingTheirFolderAreRefusedAndNothingOutsideIsTouched) {
  plant(outside, {{"victim.txt", "v"}});
  plant(install, {{"keep.txt", "k"}});
  plant(patch, {{"a.txt", "new"}});
  fs::create_directory_symlink(outside, install / "link");
  fs::create_directory_symlink(outside, patch / "plink");
  const std::string absolute = (outside / "victim.txt").string();
  const std::vector<std::string> later = {
      "u;..\\outside\\victim.txt;x.txt",
      "u;plink\\victim.txt;x.txt",
      "u;a.txt;..\\outside\\victim.txt",
      "u;a.txt;" + absolute,
      "u;a.txt;C:\\victim.txt",
      "u;a.txt;\\\\server\\share\\victim.txt",
      "u;a.txt;link\\victim.txt",
      "u;a.txt;keep.txt;..\\outside\\bk_%1",
      "u;a.txt;keep.txt;link\\bk_%1",
      "d;link\\victim.txt",
      "d;link\\",
      "d;sub\\..\\..\\outside\\victim.txt",
      "d;keep.txt;..\\outside\\keep.bak",
      "m;link\\made",
      "m;" + outside.string() + "/made",
      "cb;link\\bk_%1",
      "c;keep.txt;link\\copy.txt",
      "c;..\\outside\\victim.txt;stolen.txt",
      "i;link\\x.ini;A,B,C",
      "i;..\\outside\\x.ini;A,B,C",
      "r;keep.txt;link\\moved.txt",
      "r;link\\victim.txt;stolen.txt",
  };
  std::string lines;
  for (const std::string& line : later) lines += line + "\n";
  lines += "e;..\\outside\\victim.txt\ne;plink\\victim.txt\n";
  script("C=101\n" + installLine() + "D\n" + lines);
  ui.answers = {true, true};  // continue after each refused program
  const Tree installBefore = treeOf(install), outsideBefore = treeOf(outside);

  auto run = runToTheEnd(ExecPermission::Allowed);

  // Each listed line plus the two e lines counts as one failure.
  EXPECT_EQ(run->failures(), static_cast<int>(later.size()) + 2) << ui.logText();
  EXPECT_EQ(treeOf(install), installBefore);
  EXPECT_EQ(treeOf(outside), outsideBefore);
  // The programs are refused even with Allowed, because their paths leave the patch folder.
  EXPECT_TRUE(launcher.started.empty());

  // Format 100 lines are confined the same way.
  script(installLine() +
         "D\n..\\outside\\victim.txt;x.txt\na.txt;..\\outside\\v2.txt\n"
         "a.txt;link\\v3.txt\na.txt;keep.txt;link\\bk_%1\n");
  // Four lines, each leaving its folder, give four failures.
  auto format100 = runToTheEnd();
  EXPECT_EQ(format100->failures(), 4);
  EXPECT_EQ(treeOf(install), installBefore);
  EXPECT_EQ(treeOf(outside), outsideBefore);
}

// Three runs of one script: Refused, AskFirst answered "no", and Allowed with a failing start.
// Each time the program must not run, and the answer to the continue question decides whether
// "m;after" runs.
TEST_F(Operations, ProgramsNeverStartWithoutPermission) {
  put(patch, "setup.sh", "#!/bin/sh\n");
  script("C=101\n" + installLine() + "D\ne;setup.sh\nm;after\n");
  const std::string question = sjis("実行ファイルのエラー");
  const std::string cannotStart =
      shownPatch() + "setup.sh" + sjis("が起動できません。\n処理を継続しますか？");

  // Refused: the continue question comes; "no" skips the rest.
  ui.answers = {false};
  // The single answer "no" to the continue question stops the run before "m;after".
  auto refused = runToTheEnd(ExecPermission::Refused);
  EXPECT_TRUE(launcher.started.empty());
  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, question);
  EXPECT_EQ(ui.asked[0].text, cannotStart);
  EXPECT_FALSE(fs::exists(install / "after"));
  EXPECT_EQ(refused->outcome(), RunOutcome::Failed);

  // Asked first and declined: not started; "yes" to continue runs the rest.
  ui = FakeUi();
  ui.answers = {false, true};
  auto declined = runToTheEnd(ExecPermission::AskFirst);
  EXPECT_TRUE(launcher.started.empty());
  ASSERT_EQ(ui.asked.size(), 2u);
  EXPECT_EQ(ui.asked[0].text,
            sjis("次のファイルを実行します。よろしいですか？\n\n") + shownPatch() + "setup.sh");
  EXPECT_TRUE(fs::exists(install / "after"));

  // Allowed but the program does not start: the same question.
  fs::remove(install / "after");
  ui = FakeUi();
  ui.answers = {true};
  // The launcher records the attempt but reports that the start failed.
  launcher.startSucceeds = false;
  auto failing = runToTheEnd(ExecPermission::Allowed);
  EXPECT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(ui.asked.size(), 1u);
  EXPECT_TRUE(fs::exists(install / "after"));
  EXPECT_EQ(failing->outcome(), RunOutcome::Failed);
}

TEST_F(Operations, IniEditsReplaceTheFileWhole) {
  // A value written into a new file, a missing section and a malformed value field.
  put(install, "cfg/a.ini", "[A]\nk = 1\n");
  script("C=101\n" + installLine() +
         "D\ni;cfg\\a.ini;a,K,2\ni;cfg\\new.ini;S,k,v\ni;cfg\\a.ini;nokey\n"
         "i;missing\\b.ini;S,k,v\n");
  auto run = runToTheEnd();
  EXPECT_EQ(run->failures(), 2) << "the malformed field and the missing folder";
  EXPECT_EQ(treeOf(install / "cfg"), (Tree{{"a.ini", "[A]\nK=2\n"}, {"new.ini", "[S]\r\nk=v\r\n"}}))
      << "no temporary file is left beside them";
}

}  // namespace
}  // namespace patchfiles_testing
