// FCFileUty: copy with its overwrite rules and boxes, remove with its failure handling, and
// neither ever following a link out of the tree it walks.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/fc_file.h"
#include "core/file_uty.h"
#include "core/prompter.h"
#include "core/system_error.h"
#include "core/testing/acting_prompter.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "file_texts.h"

namespace yumetsu {

namespace {

// Wraps a native path in the FCString that every FCFileUty call here takes.
FCString stored(const std::string& native) { return FCString(std::string_view(native)); }

void setWriteTime(const std::string& path, time_t seconds) {
  // utimensat reads times[0] as the access time and times[1] as the modification time, so both are
  // set to the same whole second.
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  // An ASSERT inside a void helper returns only from the helper, so a failed time change is
  // reported and the calling test then carries on.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The last name of a path in either form (/tmp/x\a\b.txt → b.txt).
std::string lastName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// Names in a folder, for checking that no temporary file is left behind.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives no set order, so the names are sorted to compare them with a fixed,
  // sorted list.
  std::sort(names.begin(), names.end());
  return names;
}

// --- copy ---------------------------------------------------------------------------------

TEST(FileUtyCopy, OverwriteRules) {
  // The two times are far apart, so one file is clearly newer than the other whichever way a case
  // sets them.
  constexpr time_t kOld = 1000000000, kNew = 2000000000;
  // One row per rule. options goes in and optionsAfter is what copy leaves in it. A null answer
  // means no overwrite query may be asked. result is copy's return value.
  struct Case {
    const char* name;
    uint32_t options;
    bool sourceNewer;
    const CopyQueryAnswer* answer;  // scripted copy query, when asked
    int result;
    bool overwritten;
    uint32_t optionsAfter;
  };
  // In these answers the second field keeps kCopyAsk in the options (compare "ask: always" with
  // "ask: never, ask again"). The third field stops the copy with 3 and leaves the options as they
  // were ("ask: stop").
  const CopyQueryAnswer always{kCopyAlwaysOverwrite, false, false};
  const CopyQueryAnswer neverKeepAsking{kCopyNeverOverwrite, true, false};
  const CopyQueryAnswer ifNewer{kCopyOverwriteIfNewer, false, false};
  const CopyQueryAnswer stop{kCopyNeverOverwrite, true, true};
  // Traces: "no rule" (options 0) keeps the destination even when the source is newer. In "ask:
  // never, ask again", kCopyAsk | kCopyAlwaysOverwrite becomes kCopyAsk | kCopyNeverOverwrite, so
  // the answered rule replaces the old one. In "ask: if newer, older", the answered rule is
  // applied at once and the older source is not copied.
  const Case cases[] = {
      {"no rule", 0, true, nullptr, 0, false, 0},
      {"always", kCopyAlwaysOverwrite, false, nullptr, 0, true, kCopyAlwaysOverwrite},
      {"if newer, newer", kCopyOverwriteIfNewer, true, nullptr, 0, true, kCopyOverwriteIfNewer},
      {"if newer, older", kCopyOverwriteIfNewer, false, nullptr, 0, false, kCopyOverwriteIfNewer},
      {"never", kCopyNeverOverwrite, true, nullptr, 0, false, kCopyNeverOverwrite},
      {"ask: always", kCopyAsk, false, &always, 0, true, kCopyAlwaysOverwrite},
      {"ask: never, ask again", kCopyAsk | kCopyAlwaysOverwrite, true, &neverKeepAsking, 0, false,
       kCopyAsk | kCopyNeverOverwrite},
      {"ask: if newer, older", kCopyAsk, false, &ifNewer, 0, false, kCopyOverwriteIfNewer},
      {"ask: stop", kCopyAsk, true, &stop, 3, false, kCopyAsk},
  };
  // Each case gets a fresh TempDir, so no file or time carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string source = dir.write("src.txt", "new");
    const std::string destination = dir.write("dst.txt", "old");
    // The two times are mirrored, so the source is either strictly newer or strictly older than
    // the destination, never equal.
    setWriteTime(source, c.sourceNewer ? kNew : kOld);
    setWriteTime(destination, c.sourceNewer ? kOld : kNew);
    ScriptedPrompter prompter;
    // An answer is scripted only when a query is expected. scriptUsedUp and overwriteQueries then
    // prove the query came exactly once, or not at all.
    if (c.answer) prompter.scriptOverwrite(*c.answer);
    // copy takes the options by reference and may rewrite them, so it gets a local copy that is
    // checked afterwards.
    uint32_t options = c.options;
    EXPECT_EQ(FCFileUty::copy(stored(source), stored(destination), options, {}, &prompter),
              c.result);
    EXPECT_EQ(TempDir::read(destination), c.overwritten ? "new" : "old");
    EXPECT_EQ(options, c.optionsAfter);
    EXPECT_EQ(prompter.overwriteQueries(), c.answer ? 1 : 0);
    EXPECT_TRUE(prompter.scriptUsedUp());
    // Only the two original files may remain, even when the copy is declined or stopped: no
    // temporary file is left.
    EXPECT_EQ(namesIn(dir.path().string()), (std::vector<std::string>{"dst.txt", "src.txt"}));
  }
}

TEST(FileUtyCopy, CopiesATreeAndAsksOnceWhenToldToStopAsking) {
  TempDir dir;
  dir.write("src/a.txt", "A");
  dir.write("src/sub/b.txt", "B");
  dir.write("src/sub/deeper/c.txt", "C");
  const std::string source = dir.file("src/a.txt");
  ::chmod(source.c_str(), 0444);
  setWriteTime(source, 1000000000);
  // Two files in the destination collide with the source, at different depths.
  dir.write("dst/a.txt", "old a");
  dir.write("dst/sub/b.txt", "old b");
  ScriptedPrompter prompter;
  prompter.scriptOverwrite({kCopyAlwaysOverwrite, false, false});
  // Starts in ask mode. The scripted answer clears the keep-asking field, so kCopyAsk is dropped
  // after the first collision.
  uint32_t options = kCopyAsk;
  EXPECT_EQ(
      FCFileUty::copy(stored(dir.file("src")), stored(dir.file("dst")), options, {}, &prompter), 0);
  // Only one query for the two collisions, because the first answer switched the options to
  // kCopyAlwaysOverwrite.
  EXPECT_EQ(prompter.overwriteQueries(), 1);
  EXPECT_EQ(TempDir::read(dir.file("dst/a.txt")), "A");
  EXPECT_EQ(TempDir::read(dir.file("dst/sub/b.txt")), "B");
  // The deeper folder did not exist in the destination, so copy creates the missing folders on the
  // way.
  EXPECT_EQ(TempDir::read(dir.file("dst/sub/deeper/c.txt")), "C");
  // Permissions and the last write time travel with the bytes.
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("dst/a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  // The destination holds only the copied entries, with no temporary name left beside them.
  EXPECT_EQ(namesIn(dir.file("dst")), (std::vector<std::string>{"a.txt", "sub"}));
}

TEST(FileUtyCopy, CallbackIsAskedFirstAndToldAtTheEnd) {
  TempDir dir;
  dir.write("src/keep.txt", "k");
  dir.write("src/skip.txt", "s");
  std::vector<std::string> calls;
  // Returning 0 in the before phase (3) skips that entry; returning 1 lets it be copied.
  CopyCallback callback = [&](int phase, const FCString& source, const FCString&, int status) {
    std::string name = lastName(source.str());
    calls.push_back(std::to_string(phase) + " " + name + " " + std::to_string(status));
    return name == "skip.txt" ? 0 : 1;
  };
  uint32_t options = 0;
  EXPECT_EQ(FCFileUty::copy(stored(dir.file("src")), stored(dir.file("dst")), options, callback),
            0);
  // The source folder is announced with phase 3 first and closed with phase 4 last. skip.txt gets
  // its phase 3 call but no phase 4, since it was never copied.
  const std::vector<std::string> expected = {"3 src 0", "3 keep.txt 0", "4 keep.txt 0",
                                             "3 skip.txt 0", "4 src 0"};
  EXPECT_EQ(calls, expected);
  EXPECT_TRUE(std::filesystem::exists(dir.file("dst/keep.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("dst/skip.txt")));
}

TEST(FileUtyCopy, MissingSourceOrArgument) {
  TempDir dir;
  uint32_t options = kCopyAlwaysOverwrite;
  // A missing source and an empty path on either side all return -1 before anything is created.
  EXPECT_EQ(FCFileUty::copy(stored(dir.file("missing")), stored(dir.file("d")), options), -1);
  EXPECT_EQ(FCFileUty::copy(FCString(), stored(dir.file("d")), options), -1);
  EXPECT_EQ(FCFileUty::copy(stored(dir.write("s", "x")), FCString(), options), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("d")));
}

TEST(FileUtyCopy, FailedOverwriteLeavesTheOldDestination) {
  TempDir dir;
  const std::string destination = dir.write("out/dst.txt", "old");
  ::mkfifo(dir.file("pipe").c_str(), 0644);  // no bytes can be copied from it
  dir.write("folder/inside.txt", "x");
  std::vector<int> endings;
  CopyCallback callback = [&](int phase, const FCString&, const FCString&, int status) {
    // Only the after-phase statuses are kept, to check what copy reports for the failed file.
    if (phase == kCopyPhaseAfter) endings.push_back(status);
    return 1;
  };
  uint32_t options = kCopyAlwaysOverwrite;
  // The failure is reported twice: the after-phase status is -1 and copy returns 3.
  EXPECT_EQ(FCFileUty::copy(stored(dir.file("pipe")), stored(destination), options, callback), 3);
  EXPECT_EQ(endings, std::vector<int>{-1});
  EXPECT_EQ(TempDir::read(destination), "old");
  // The old destination file is the only entry left, so no partial copy sits next to it.
  EXPECT_EQ(namesIn(dir.file("out")), std::vector<std::string>{"dst.txt"});

  // A folder where the destination file should be stays as it was, too.
  const std::string source = dir.write("src.txt", "new");
  // The destination name is an existing folder. Copying a file onto it returns 3, and the folder
  // and its contents stay as they were.
  EXPECT_EQ(FCFileUty::copy(stored(source), stored(dir.file("folder")), options), 3);
  EXPECT_EQ(TempDir::read(dir.file("folder/inside.txt")), "x");
  EXPECT_EQ(namesIn(dir.path().string()),
            (std::vector<std::string>{"folder", "out", "pipe", "src.txt"}));
}

TEST(FileUtyCopy, SourceHeldByAnotherProgramAsksRetryOrCancel) {
  TempDir dir;
  const std::string source = dir.write("src.txt", "new");
  const std::string destination = dir.write("dst.txt", "old");
  auto holder = std::make_unique<FCFile>();
  // kShareNone holds the source exclusively, so copy meets a sharing conflict when it opens the
  // source.
  ASSERT_EQ(holder->open(stored(source), FileCreation::OpenExisting, kFileRead, kShareNone), 0);
  uint32_t options = kCopyAlwaysOverwrite;
  {
    // Answering cancel to the retry box gives up with 3 and leaves the destination untouched.
    ScriptedPrompter prompter{kAnswerCancel};
    EXPECT_EQ(FCFileUty::copy(stored(source), stored(destination), options, {}, &prompter), 3);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].title, "FCFileUty - copy");
    // The box text is the native source path followed directly by the fixed message.
    EXPECT_EQ(prompter.asked()[0].text, source + file_texts::kCopySourceInUse);
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::RetryCancel);
    EXPECT_EQ(TempDir::read(destination), "old");
  }
  // This prompter closes the holder while answering retry, so the retried open succeeds on the
  // next attempt.
  ActingPrompter release([&](int, const PromptRecord&) {
    holder.reset();
    return kAnswerRetry;
  });
  EXPECT_EQ(FCFileUty::copy(stored(source), stored(destination), options, {}, &release), 0);
  // One box was enough: the retry after the release needed no second question.
  EXPECT_EQ(release.asked().size(), 1u);
  EXPECT_EQ(TempDir::read(destination), "new");
}

TEST(FileUtyCopy, DestinationFolderThatCannotBeMade) {
  TempDir dir;
  dir.write("src/a.txt", "a");
  // A regular file stands where the destination folder should be made.
  const std::string blocker = dir.write("blocker", "a file, not a folder");
  ScriptedPrompter prompter{kAnswerOk};
  uint32_t options = 0;
  EXPECT_EQ(FCFileUty::copy(stored(dir.file("src")), stored(blocker), options, {}, &prompter), 3);
  ASSERT_EQ(prompter.asked().size(), 1u);
  // The title is checked as it stands.
  EXPECT_EQ(prompter.asked()[0].title, "FCString class");
  EXPECT_EQ(prompter.asked()[0].text, blocker + file_texts::kCannotCreateFolder);
  // The blocking file keeps its contents: copy does not replace it with a folder.
  EXPECT_EQ(TempDir::read(blocker), "a file, not a folder");
}

TEST(FileUtyCopy, LinksInsideTheTreeAreCopiedAsLinks) {
  TempDir dir;
  TempDir outside;
  outside.write("secret.txt", "secret");
  dir.write("src/a.txt", "a");
  // One link points to a file and one to a folder, both outside the tree being copied.
  std::filesystem::create_symlink(outside.file("secret.txt"), dir.file("src/secret"));
  std::filesystem::create_symlink(outside.path(), dir.file("src/out"));
  uint32_t options = 0;
  EXPECT_EQ(FCFileUty::copy(stored(dir.file("src")), stored(dir.file("dst")), options), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("dst/secret")));
  // The copied link keeps the same target, so the outside file is linked, not read and duplicated.
  EXPECT_EQ(std::filesystem::read_symlink(dir.file("dst/secret")), outside.file("secret.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("dst/out")));
  // Nothing was written outside, so the link to the outside folder was not descended into.
  EXPECT_EQ(namesIn(outside.path().string()), std::vector<std::string>{"secret.txt"});

  // A link in the destination tree where a folder belongs is not written through.
  dir.write("src2/out/x.txt", "x");
  std::filesystem::create_directory(dir.file("dst2"));
  // In the destination, a link to the outside folder sits where src2 has a real folder named out.
  std::filesystem::create_symlink(outside.path(), dir.file("dst2/out"));
  ScriptedPrompter prompter{kAnswerOk};
  // Copy refuses to make the folder through the link. It shows one box and returns 3.
  EXPECT_EQ(
      FCFileUty::copy(stored(dir.file("src2")), stored(dir.file("dst2")), options, {}, &prompter),
      3);
  ASSERT_EQ(prompter.asked().size(), 1u);
  // The reported path is the native destination path with a backslash and the entry name appended.
  EXPECT_EQ(prompter.asked()[0].text, dir.file("dst2") + "\\out" + file_texts::kCannotCreateFolder);
  // x.txt never reached the outside folder.
  EXPECT_EQ(namesIn(outside.path().string()), std::vector<std::string>{"secret.txt"});
}

// --- remove -------------------------------------------------------------------------------

TEST(FileUtyRemove, ReadOnlyFilesAskOnceThenForce) {
  TempDir dir;
  dir.write("tree/a.txt", "a");
  const std::string readOnly = dir.write("tree/b/ro.txt", "r");
  const std::string second = dir.write("tree/c/ro2.txt", "r");
  ::chmod(readOnly.c_str(), 0444);
  ::chmod(second.c_str(), 0444);
  // A single Yes is scripted. A second question would leave the prompter with no answer.
  ScriptedPrompter prompter{kAnswerYes};
  bool force = false;
  // remove takes force by reference and sets it once the user agrees, so the second read-only file
  // is removed without asking again.
  EXPECT_EQ(FCFileUty::remove(stored(dir.file("tree")), force, {}, {}, &prompter), 0);
  EXPECT_TRUE(force);
  EXPECT_FALSE(std::filesystem::exists(dir.file("tree")));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, "FCFileUty - remove");
  // The first read-only file met is the one in b, reported with backslash separators under the
  // native tree path.
  EXPECT_EQ(prompter.asked()[0].text,
            dir.file("tree") + "\\b\\ro.txt" + file_texts::kRemoveReadOnly);
  EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNo);
}

TEST(FileUtyRemove, DecliningTheForceAsksWhetherToStop) {
  // notEmptyAnswer 0 means the not-empty boxes are not expected.
  struct Case {
    int secondAnswer;    // to "削除処理を中断しますか？"
    int notEmptyAnswer;  // to the parent folder's "not empty" box, when it comes
    int result;
    bool otherRemoved;
  };
  // Answering Yes to stopping aborts the walk, so z.txt survives. Answering No skips only the
  // read-only file, so z.txt goes, and then folder a and tree are not empty, which asks twice.
  const Case cases[] = {
      {kAnswerYes, 0, kRemoveAborted, false},  // stop: nothing after it is touched
      {kAnswerNo, kAnswerNo, kRemoveSkipped, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string readOnly = dir.write("tree/a/ro.txt", "r");
    dir.write("tree/z.txt", "z");
    ::chmod(readOnly.c_str(), 0444);
    // The first answer declines forcing. The second answers whether to stop.
    ScriptedPrompter prompter{kAnswerNo, c.secondAnswer};
    // Both not-empty answers are scripted in one call, one for folder a and one for tree.
    if (c.notEmptyAnswer) prompter.script({c.notEmptyAnswer, c.notEmptyAnswer});
    bool force = false;
    EXPECT_EQ(FCFileUty::remove(stored(dir.file("tree")), force, {}, {}, &prompter), c.result);
    EXPECT_FALSE(force);
    // A declined force leaves the read-only file as it was.
    EXPECT_EQ(TempDir::read(readOnly), "r");
    EXPECT_EQ(std::filesystem::exists(dir.file("tree/z.txt")), !c.otherRemoved);
    EXPECT_TRUE(prompter.scriptUsedUp());
    ASSERT_GE(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[1].text, file_texts::kRemoveAskAbort);
    if (c.notEmptyAnswer) {
      ASSERT_EQ(prompter.asked().size(), 4u);
      // The not-empty boxes come innermost first: a, then tree.
      EXPECT_EQ(prompter.asked()[2].text, dir.file("tree") + "\\a" + file_texts::kRemoveNotEmpty);
      EXPECT_EQ(prompter.asked()[3].text, dir.file("tree") + file_texts::kRemoveNotEmpty);
    }
  }
}

TEST(FileUtyRemove, FailureHandlerSeesKindErrorAndPath) {
  TempDir dir;
  const std::string readOnly = dir.write("ro.txt", "r");
  ::chmod(readOnly.c_str(), 0444);
  std::vector<std::tuple<int, int, std::string>> calls;
  RemoveFailureHandler handler = [&](int kind, int error, const FCString& path) {
    calls.emplace_back(kind, error, path.str());
    // The first failure is answered with force and retry. Every later failure aborts.
    return calls.size() == 1 ? int{kRemoveForceAndRetry} : int{kRemoveAborted};
  };
  bool force = false;
  // After the forced retry the read-only file is gone and force has been set to true.
  EXPECT_EQ(FCFileUty::remove(stored(readOnly), force, {}, handler), 0);
  EXPECT_TRUE(force);
  EXPECT_FALSE(std::filesystem::exists(readOnly));

  // A read-only folder fails as a folder; once forced, the kind says so.
  std::filesystem::create_directory(dir.file("rofolder"));
  ::chmod(dir.file("rofolder").c_str(), 0555);
  // force is reset, so the read-only folder's failure reaches the handler without
  // kRemoveForceTried. The handler's abort makes remove return 3.
  force = false;
  EXPECT_EQ(FCFileUty::remove(stored(dir.file("rofolder")), force, {}, handler), 3);
  // With force already on, the failure on the missing path is reported with kRemoveForceTried
  // added to its kind.
  force = true;
  EXPECT_EQ(FCFileUty::remove(stored(dir.file("missing")), force, {}, handler), 3);
  // The first call lacks kRemoveForceTried because force was still false when that removal failed.
  const std::vector<std::tuple<int, int, std::string>> expected = {
      {kRemoveFailedFile, kErrorAccessDenied, readOnly},
      {kRemoveFailedFolder, kErrorAccessDenied, dir.file("rofolder")},
      {kRemoveFailedFile | kRemoveForceTried, kErrorFileNotFound, dir.file("missing")},
  };
  EXPECT_EQ(calls, expected);
}

TEST(FileUtyRemove, DefaultBoxesByError) {
  struct Case {
    int error;
    int kind;
    std::vector<int> answers;
    int result;
    std::string text;  // after the path
    PromptButtons buttons;
  };
  // Not found and bad network name share one text with "error code: " and the error value
  // appended. Access denied has plain Ok text. A sharing violation offers retry or cancel, giving
  // kRemoveRetry or kRemoveSkipped. Not empty asks yes or no, giving aborted or skipped. Any other
  // error gets the generic text with its code.
  const Case cases[] = {
      {kErrorFileNotFound,
       kRemoveFailedFile,
       {kAnswerOk},
       kRemoveAborted,
       std::string(file_texts::kRemoveNotFound) + "error code: 2",
       PromptButtons::Ok},
      {kErrorBadNetName,
       kRemoveFailedFile,
       {kAnswerOk},
       kRemoveAborted,
       std::string(file_texts::kRemoveNotFound) + "error code: 67",
       PromptButtons::Ok},
      {kErrorAccessDenied,
       kRemoveFailedFile,
       {kAnswerOk},
       kRemoveAborted,
       file_texts::kRemoveAccessDenied,
       PromptButtons::Ok},
      {kErrorSharingViolation,
       kRemoveFailedFile,
       {kAnswerRetry},
       kRemoveRetry,
       file_texts::kRemoveInUse,
       PromptButtons::RetryCancel},
      {kErrorSharingViolation,
       kRemoveFailedFile,
       {kAnswerCancel},
       kRemoveSkipped,
       file_texts::kRemoveInUse,
       PromptButtons::RetryCancel},
      {kErrorDirNotEmpty,
       kRemoveFailedFolder,
       {kAnswerYes},
       kRemoveAborted,
       file_texts::kRemoveNotEmpty,
       PromptButtons::YesNo},
      {kErrorDirNotEmpty,
       kRemoveFailedFolder,
       {kAnswerNo},
       kRemoveSkipped,
       file_texts::kRemoveNotEmpty,
       PromptButtons::YesNo},
      {kErrorDiskFull,
       kRemoveFailedFile,
       {kAnswerOk},
       kRemoveAborted,
       std::string(file_texts::kRemoveFailed) + "error code: 112",
       PromptButtons::Ok},
  };
  TempDir dir;
  // The file exists and is writable, so the box depends only on the error and kind passed in.
  const FCString path = stored(dir.write("plain.txt", "x"));  // not read-only
  for (const Case& c : cases) {
    ScriptedPrompter prompter;
    for (int answer : c.answers) prompter.script({answer});
    // The error value is streamed into the failure message, to tell the table rows apart.
    EXPECT_EQ(FCFileUty::defaultRemoveFailure(prompter, c.kind, c.error, path), c.result)
        << c.error;
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].title, "FCFileUty - remove");
    EXPECT_EQ(prompter.asked()[0].text, path.str() + c.text);
    EXPECT_EQ(prompter.asked()[0].buttons, c.buttons);
  }
}

TEST(FileUtyRemove, LinksAreRemovedNotFollowed) {
  TempDir dir;
  TempDir outside;
  outside.write("keep/precious.txt", "p");
  dir.write("tree/a.txt", "a");
  std::filesystem::create_symlink(outside.file("keep"), dir.file("tree/out"));
  std::filesystem::create_symlink(outside.file("keep/precious.txt"), dir.file("tree/file"));
  ::chmod(outside.file("keep/precious.txt").c_str(), 0444);
  // A link at the top level, removed below by its own path.
  std::filesystem::create_symlink(outside.file("keep"), dir.file("toplink"));
  std::vector<std::string> calls;
  TreeWalkCallback callback = [&](int phase, const FCString& path) {
    calls.push_back(std::to_string(phase) + " " + lastName(path.str()));
  };
  // The prompter has no script, so any question would fail the test.
  ScriptedPrompter prompter;  // no question expected: links are never read-only
  bool force = false;
  EXPECT_EQ(FCFileUty::remove(stored(dir.file("tree")), force, callback, {}, &prompter), 0);
  // Named as a folder path, with its final separator, the link still goes as a link.
  EXPECT_EQ(FCFileUty::remove(stored(dir.file("toplink") + "\\"), force, {}, {}, &prompter), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("tree")));
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("toplink")));
  EXPECT_EQ(TempDir::read(outside.file("keep/precious.txt")), "p");
  struct stat st {};
  ASSERT_EQ(::stat(outside.file("keep/precious.txt").c_str(), &st), 0);
  // The target's mode is still 0444, so no force step ever reached through a link.
  EXPECT_EQ(st.st_mode & 0777, 0444u);  // forcing never reached through a link
  // The folder gets 1 on entry and 2 on leaving. Each link gets 3 and 4 like a plain file, and
  // nothing from inside the linked folder appears.
  const std::vector<std::string> expected = {"1 tree", "3 a.txt", "4 a.txt", "3 file",
                                             "4 file", "3 out",   "4 out",   "2 tree"};
  EXPECT_EQ(calls, expected);
}

}  // namespace

}  // namespace yumetsu
