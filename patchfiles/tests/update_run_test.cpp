// The update run as a state machine: refusals, the install folder rules, the version check,
// the dialog's texts and buttons, and writing the version.
#include <gtest/gtest.h>

#include "core/fc_file.h"
#include "core/testing/scoped_env.h"
#include "core/testing/scripted_prompter.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/tests/update_fixture.h"

namespace patchfiles_testing {
namespace {

using patchfiles::ExecPermission;
using patchfiles::RunOutcome;
using patchfiles::RunPhase;
using yumetsu::ScopedEnv;

// Adds a snapshot of everything a run could change, the three folders and the fake key values,
// plus a helper that checks a refusal from start to end.
class UpdateRunTest : public UpdateFixture {
protected:
  // Everything a refused or cancelled run must leave byte-identical.
  struct World {
    // Each folder as treeOf returns it. The defaulted operator== compares all four members, so any
    // change in a tree or in a key value fails the comparison.
    std::map<std::string, std::string> patch, install, outside;
    decltype(FakeKeyStore::values) keys;
    bool operator==(const World&) const = default;
  };
  // Taken before and after a run; comparing the two is how the tests prove that nothing changed.
  World world() const { return {treeOf(patch), treeOf(install), treeOf(outside), keys.values}; }

  // Builds a run with programs refused, expects prepare to refuse with exactly one information box
  // carrying the given texts, then checks that OK and close leave it refused and that nothing on
  // disk or in the keys changed.
  void expectRefused(const std::string& title, const std::string& text) {
    const World before = world();
    auto run = makeRun();
    EXPECT_EQ(run->prepare(), RunPhase::Refused);
    EXPECT_EQ(run->outcome(), RunOutcome::Refused);
    // ASSERT rather than EXPECT, so the index 0 used below is valid.
    ASSERT_EQ(ui.informed.size(), 1u);
    EXPECT_EQ(ui.informed[0].title, sjis(title));
    EXPECT_EQ(ui.informed[0].text, sjis(text));
    // The status is first set at the end of a successful prepare, so a refused run must not have
    // set any.
    EXPECT_TRUE(ui.statuses.empty()) << "the update dialog never opened";
    // Neither call may leave Refused: OK acts only in Waiting or Finished, and close returns at
    // once in every other phase.
    run->pressOk();
    run->close();
    EXPECT_EQ(run->phase(), RunPhase::Refused);
    EXPECT_TRUE(world() == before) << "a refused run changes nothing";
    // Writes are counted apart from the values, because writing a value already stored would leave
    // the snapshot equal.
    EXPECT_EQ(keys.writes, 0);
  }
};

TEST_F(UpdateRunTest, NoScriptIsRefused) {
  // The fixture's patch folder is empty, so the script cannot be loaded.
  expectRefused(
      "patchFiles.dat がありません",
      "patchFiles.datが見付かりません。処理を中止します。patchFiles.exe の詳細は、上記解説サイトをご覧下さい。");
}

TEST_F(UpdateRunTest, AnInstallFolderThatIsNotThereIsRefused) {
  const std::string text = "インストールが行われていません。\nインストールしてから実行して下さい。";
  struct Case {
    std::string header;
    std::string prefix;
  };
  // The machine key exists but holds only an unrelated value, so type 3 finds the key and not the
  // value it names.
  keys.values[{KeyRoot::LocalMachine, "Software\\Game"}]["Other"] = "x";
  // Each header makes the install search fail. Only the last case reads its "I" line before "T",
  // so its text has no title prefix.
  const Case cases[] = {
      {"T=Game\nI=1;" + (dir.path() / "missing").string() + "/\n", "Gameの"},
      {"T=Game\nI=1;C:\\Program Files\\Game\\\n", "Gameの"},
      {"T=Game\nI=2;Software\\Game;Path\n", "Gameの"},                  // no such key for the user
      {"T=Game\nI=3;Software\\Game;Path\n", "Gameの"},                  // the key lacks the value
      {"I=1;" + (dir.path() / "missing").string() + "\nT=Game\n", ""},  // title read later
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // A fresh UI per case, since expectRefused needs exactly one information box.
    ui = FakeUi();
    // The version and operation lines after the header are never reached, because the refusal
    // comes at the "I" line.
    script(c.header + "V=3\nU=3;Software\\Game;Version\nD\nu;a;b\n");
    expectRefused("インストール先が見つかりません", c.prefix + text);
  }
}

// The user key holds the folder without a trailing separator and the machine key holds it with
// "/". The expected texts show "\" added only in the first case, and an unknown type or a missing
// "I" line both falling back to the patch folder.
TEST_F(UpdateRunTest, FolderRulesOfTheKeysAndThePatchFolder) {
  keys.values[{KeyRoot::CurrentUser, "Software\\Game"}]["Path"] = install.string();
  keys.values[{KeyRoot::LocalMachine, "Software\\Game"}]["Path"] = install.string() + "/";
  const std::pair<std::string, std::string> cases[] = {
      {"I=2;Software\\Game;Path\n", install.string() + "\\"},
      {"I=3;Software\\Game;Path\n", install.string() + "/"},
      {"I=9;x\n", folderOf(patch).str()},
      {"", folderOf(patch).str()},  // no "I" line
  };
  for (const auto& [line, folder] : cases) {
    SCOPED_TRACE(line);
    // "D" ends the header at once, so each run reaches Waiting with no operations.
    script(line + "D\n");
    auto run = makeRun();
    EXPECT_EQ(run->prepare(), RunPhase::Waiting);
    EXPECT_EQ(run->installFolder().str(), folder);
  }
}

TEST_F(UpdateRunTest, TypeFourLooksInTheStartFolderThenAsksForOne) {
  // Points "%sys%" at the temporary folder, so "%sys%\install\" names the fixture's install
  // folder.
  ScopedEnv windows{{"YUMETSU_WINDOWS_DIR", dir.path().c_str()}};
  // game.exe is the check file the type-4 rule looks for.
  put(install, "game.exe", "x");
  const std::string prompt =
      sjis("Game が") + sjis("インストールされているフォルダを指定して下さい。");

  // The start folder ("%sys%" = the Windows folder) holds the check file: no browser.
  script("T=Game\nI=4;game.exe;%sys%\\install\\\nD\n");
  auto direct = makeRun();
  EXPECT_EQ(direct->prepare(), RunPhase::Waiting);
  EXPECT_EQ(direct->installFolder(), folderOf(install));
  EXPECT_TRUE(ui.prompts.empty());

  // Not there: the browser opens at the start folder; a folder without the check file asks
  // whether to choose again; yes opens the browser once more.
  script("T=Game\nI=4;game.exe;%sys%\\elsewhere\\\nD\n");
  // Two browser answers are queued: first a folder without game.exe, then the install folder.
  ui = FakeUi();
  ui.folders = {folderOf(outside), folderOf(install)};
  // One "yes" to choosing again, so the browser opens a second time.
  ui.answers = {true};
  auto chosen = makeRun();
  EXPECT_EQ(chosen->prepare(), RunPhase::Waiting);
  EXPECT_EQ(ui.prompts, (std::vector<std::string>{prompt, prompt}));
  // The browser starts at the expanded start folder even though that folder does not exist.
  EXPECT_EQ(ui.starts[0], folderOf(dir.path()).str() + "elsewhere\\");
  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, sjis("インストールフォルダの検出確認"));
  // The missing check file is named with "/" separators, the display form of the path.
  EXPECT_EQ(ui.asked[0].text, sjis("指定されたファイルやフォルダが見つかりません。\n") +
                                  outside.string() + "/game.exe" +
                                  sjis("\n指定をやり直しますか？"));
  EXPECT_EQ(chosen->installFolder(), folderOf(install));

  // An empty check file always opens the browser, without a title only the fixed prompt.
  script("I=4;;%sys%\\install\\\nD\n");
  // Only one browser answer is queued. With an empty check file the chosen folder is taken without
  // any question.
  ui = FakeUi();
  ui.folders = {folderOf(outside)};
  auto anyFolder = makeRun();
  EXPECT_EQ(anyFolder->prepare(), RunPhase::Waiting);
  // Without a "T" line the prompt is only its fixed part.
  EXPECT_EQ(ui.prompts,
            (std::vector<std::string>{sjis("インストールされているフォルダを指定して下さい。")}));
  EXPECT_EQ(anyFolder->installFolder(), folderOf(outside));
}

TEST_F(UpdateRunTest, GivingUpTheBrowserIsRefused) {
  const std::string text =
      "Gameのインストール先指定が行われませんでした。\nそのためアップデートは行われませんでした。";
  // The start folder does not exist, so the browser opens; the "m;x" line is never run.
  script("T=Game\nI=4;game.exe;/nowhere\nD\nm;x\n");
  // A browser answer of nullopt stands for cancelling it.
  ui.folders = {std::nullopt};  // cancelled
  expectRefused("インストール指定が行われていません", text);

  ui = FakeUi();
  ui.folders = {folderOf(outside)};
  // A folder without game.exe, and then "no" to choosing again, also gives up.
  ui.answers = {false};  // do not choose again
  expectRefused("インストール指定が行われていません", text);
}

TEST_F(UpdateRunTest, AnInstalledVersionAsNewIsRefusedShowingBoth) {
  // The leading spaces and the spaces around "=" still read as 5, as the expected text shows.
  put(install, "ver.rnf", "  version = 5\r\n; kept as it is\r\nother=1\r\n");
  put(install, "ver.ini", "[App]\r\nVer=7\r\n");
  keys.values[{KeyRoot::CurrentUser, "Software\\Game"}]["Version"] = "5";
  const std::string headerStart = "T=Game\nV=5\n" + installLine();
  // Each store holds a version of at least 5: file 5, user key 5 and INI 7, all against V=5. So
  // every case refuses and shows the installed number first.
  const std::pair<std::string, std::string> stores[] = {
      {"U=4;ver.rnf;version\n", "5"},
      {"U=2;Software\\Game;Version\n", "5"},
      {"U=1;ver.ini;App;Ver\n", "7"},
  };
  for (const auto& [store, installed] : stores) {
    SCOPED_TRACE(store);
    ui = FakeUi();
    script(headerStart + store + "D\nm;made\n");
    expectRefused("アップデートの中止",
                  "すでに、より新しいバージョンがインストールされています。\n NowVer：" +
                      installed + "  ->  UpdateVer：5\nアップデートを中止します。");
  }
}

// Follows one successful run through the dialog: the three statuses in order, the buttons in each
// phase, and the outcome after the final OK.
TEST_F(UpdateRunTest, TheDialogTextsFollowTheRun) {
  put(patch, "a.dll", "new");
  script("T=Game\n" + installLine() + "D\na.dll;a.dll\n");
  auto run = makeRun();
  EXPECT_EQ(run->prepare(), RunPhase::Waiting);
  EXPECT_EQ(run->status().str(), sjis("ＯＫを押すと、Gameのアップデートを開始します。"));
  EXPECT_TRUE(run->okEnabled());
  EXPECT_TRUE(run->cancelEnabled());
  run->pressOk();
  // A single OK both runs and finishes, so the Running phase is never seen from outside.
  EXPECT_EQ(run->phase(), RunPhase::Finished);
  EXPECT_EQ(ui.statuses,
            (std::vector<std::string>{sjis("ＯＫを押すと、Gameのアップデートを開始します。"),
                                      sjis("Gameをアップデートしています..."),
                                      sjis("Gameのアップデートを終了しました。")}));
  EXPECT_EQ(ui.log.back(), sjis("ＯＫを押すと終了します。"));
  EXPECT_TRUE(run->okEnabled());
  EXPECT_FALSE(run->cancelEnabled());
  // Cancel is ignored once the run has finished, and the phase stays Finished.
  run->pressCancel();
  EXPECT_EQ(run->phase(), RunPhase::Finished) << "cancel is disabled after the run";
  run->pressOk();
  EXPECT_EQ(run->phase(), RunPhase::Closed);
  EXPECT_EQ(run->outcome(), RunOutcome::Updated);
}

// Three scripts with nothing updated: only an unknown line in format 101, any script in format 99,
// and a rename of a missing file. Each must end with the failure texts and write no version.
TEST_F(UpdateRunTest, RunsThatUpdateNothingEndWithTheFailureTexts) {
  const std::string failedStatus = sjis("アップデートに失敗したファイルがあります。");
  const std::string failedLog =
      sjis("Gameが起動している場合は、終了させてから再度アップデートして下さい。");
  const char* scripts[] = {
      "C=101\nT=Game\nV=3\nU=2;K;V\nD\nx;unknown operation\n",  // no operations
      "C=99\nT=Game\nV=3\nU=2;K;V\nD\nu;a;b\n",                 // a format below 100
      "C=101\nT=Game\nV=3\nU=2;K;V\nD\nm;a\\b\nr;missing;x\n",  // a failed rename
  };
  for (const char* text : scripts) {
    SCOPED_TRACE(text);
    ui = FakeUi();
    script(text);
    // prepare, then OK to run, then OK to close; the closing OK is where a version would be
    // written.
    auto run = runToTheEnd();
    EXPECT_EQ(ui.statuses.back(), failedStatus);
    EXPECT_EQ(ui.log.back(), failedLog);
    EXPECT_EQ(run->outcome(), RunOutcome::Failed);
    // A failed run returns from close before the version store is used, so the keys stay
    // unwritten.
    EXPECT_EQ(keys.writes, 0);
  }
}

TEST_F(UpdateRunTest, CancelBeforeOkChangesNothing) {
  put(patch, "a.dll", "new");
  put(install, "ver.rnf", "version=1\n");
  script("T=Game\nV=2\nU=4;ver.rnf;version\n" + installLine() + "D\na.dll;a.dll\n");
  const World before = world();
  // Both ways out of Waiting, the Cancel button and closing the dialog, must give Cancelled.
  for (bool byCancelButton : {true, false}) {
    auto run = makeRun();
    ASSERT_EQ(run->prepare(), RunPhase::Waiting);
    if (byCancelButton) {
      run->pressCancel();
    } else {
      run->close();
    }
    EXPECT_EQ(run->outcome(), RunOutcome::Cancelled);
    // OK after cancelling is ignored, and the run stays Closed.
    run->pressOk();
    EXPECT_EQ(run->phase(), RunPhase::Closed);
    // Neither the copy of a.dll nor the version write happened.
    EXPECT_TRUE(world() == before);
  }
}

TEST_F(UpdateRunTest, TheVersionIsWrittenOnlyAfterARunWithoutFailures) {
  put(install, "ver.rnf", "version=1\n");
  // Installed 1 against V=2, so the run proceeds and closing writes "2" into the same line.
  script("V=2\nU=4;ver.rnf;version\n" + installLine() + "D\n");
  auto run = runToTheEnd();
  EXPECT_EQ(run->outcome(), RunOutcome::Updated);
  EXPECT_EQ(TempDir::read((install / "ver.rnf").string()), "version=2\n");

  // Without a "V" line nothing is checked or written.
  script("U=4;ver.rnf;version\n" + installLine() + "D\n");
  EXPECT_EQ(runToTheEnd()->outcome(), RunOutcome::Updated);
  EXPECT_EQ(TempDir::read((install / "ver.rnf").string()), "version=2\n");

  // A store that cannot be written is reported, not taken for success.
  keys.readOnly = true;
  script("V=9\nU=3;Software\\Game;Version\n" + installLine() + "D\n");
  EXPECT_EQ(runToTheEnd()->outcome(), RunOutcome::VersionNotWritten);
  // The UI is not reset between these runs, so this count also proves the two earlier runs showed
  // no box.
  ASSERT_EQ(ui.informed.size(), 1u);
  EXPECT_EQ(ui.informed[0].text, sjis("インストールされたバージョンを記録できませんでした。"));
}

TEST_F(UpdateRunTest, AVersionFileThatCannotBeReadIsNeverSavedOver) {
  const std::string store = (install / "ver.rnf").string();
  script("T=Game\nV=2\nU=4;ver.rnf;version\n" + installLine() + "D\n");
  // Two cancels: one for the read in prepare and one for the write in close.
  yumetsu::ScriptedPrompter retryBoxes{yumetsu::kAnswerCancel, yumetsu::kAnswerCancel};
  filePrompter = &retryBoxes;

  // Read before the run: a folder stands where the file should be. The installed version is
  // unknown, so the run is refused with the file layer's message.
  put(install, "ver.rnf/inside", "x");
  // The Diagnostic's context becomes the title and the store's path becomes the text.
  expectRefused("cannot read", store);
  ASSERT_EQ(retryBoxes.asked().size(), 1u);
  EXPECT_EQ(retryBoxes.asked()[0].title, "FCFile - open");

  // Written after the run: another program holds the file when the version is to be stored.
  fs::remove_all(install / "ver.rnf");
  // A real file with version 1, below V=2, so this run gets past prepare.
  put(install, "ver.rnf", "; kept\r\nversion=1\r\n");
  ui = FakeUi();
  auto run = makeRun();
  ASSERT_EQ(run->prepare(), RunPhase::Waiting);
  // The first OK runs the script; the version is written only at the second.
  run->pressOk();
  yumetsu::FCFile holder;
  // Opened with no sharing, so the store cannot be opened for writing until the holder closes it
  // after the closing OK.
  ASSERT_EQ(holder.open(FCString(store), yumetsu::FileCreation::OpenExisting, yumetsu::kFileRead,
                        yumetsu::kShareNone, 0, true),
            0);
  run->pressOk();
  holder.close();
  EXPECT_EQ(run->outcome(), RunOutcome::VersionNotWritten);
  // The second retry box comes from the failed write and is cancelled, so the write gives up.
  EXPECT_EQ(retryBoxes.asked().size(), 2u);
  ASSERT_EQ(ui.informed.size(), 1u);
  EXPECT_EQ(ui.informed[0].text, sjis("インストールされたバージョンを記録できませんでした。"));
  // The comment line and the old version survive the failed write byte for byte.
  EXPECT_EQ(TempDir::read(store), "; kept\r\nversion=1\r\n");
}

TEST_F(UpdateRunTest, TheSiteOfTheInformationBoxesIsTheScripts) {
  // The install folder "/missing/" is not found, so prepare refuses. The one box it shows carries
  // the script's site, not the settings' default.
  script("SITE_URL=https://example.org/game\nI=1;/missing/\nD\n");
  auto run = makeRun();
  run->prepare();
  ASSERT_EQ(ui.sites.size(), 1u);
  EXPECT_EQ(ui.sites[0].address, "https://example.org/game");
}

}  // namespace
}  // namespace patchfiles_testing
