// The start-up write check of the writable data folder and the message of a protected one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/message_catalog.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "editor/model/data_folder_check.h"
#include "editor/model/tests/form_fixture.h"

namespace yumetsu {

namespace {

namespace fs = std::filesystem;

// symlink_status counts a dangling link as present; a failed lookup, whose error is ignored, reads
// as absent.
bool exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// A folder in which no file may be created. Permissions do not stop root, so as root the
// kernel's own read-only folder stands in when it refuses too; empty when there is none.
std::string protectedFolder(const TempDir& dir) {
  // Without root, mode 0555 leaves the folder readable and enterable but refuses new files.
  if (::geteuid() != 0) {
    fs::create_directory(dir.file("locked"));
    ::chmod(dir.file("locked").c_str(), 0555);
    return dir.file("locked");
  }
  // As root a probe file is tried in /sys; if it can be created it is removed again, and the empty
  // result makes the callers skip.
  const std::string probe = "/sys/" + std::string(kWriteProbeName);
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    return std::string();
  }
  return "/sys";
}

// Each case gets its own subfolder; the check must answer Writable, leave no probe file behind and
// keep an existing settings file byte for byte.
TEST(DataFolderCheckTest, WritableFolderPassesAndLeavesNoProbe) {
  TempDir dir;
  struct Case {
    const char* name;
    const char* leftover;  // a file present before the check
  } cases[] = {
      {"empty folder", nullptr},
      {"settings present", "settings.rnf"},
      {"probe left by an earlier run", "__dummy.write.check__"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir.file(c.name);
    fs::create_directories(folder);
    // The leftover goes inside the case's own folder, so one case cannot affect another.
    if (c.leftover) dir.write(std::string(c.name) + "/" + c.leftover, "system.sx=5\n");
    EXPECT_EQ(checkDataFolderWrite(folder, "settings.rnf"), DataFolderState::Writable);
    EXPECT_FALSE(exists(folder + "/" + std::string(kWriteProbeName)));
    if (c.leftover && std::string(c.leftover) == "settings.rnf") {
      EXPECT_EQ(TempDir::read(folder + "/settings.rnf"), "system.sx=5\n");
    }
  }
}

TEST(DataFolderCheckTest, MissingAndProtectedFoldersFail) {
  TempDir dir;
  // A path that does not exist and one that names a plain file both count as Missing.
  EXPECT_EQ(checkDataFolderWrite(dir.file("nowhere"), "settings.rnf"), DataFolderState::Missing);
  dir.write("plain", "x");
  EXPECT_EQ(checkDataFolderWrite(dir.file("plain"), "settings.rnf"), DataFolderState::Missing);

  const std::string locked = protectedFolder(dir);
  if (locked.empty()) GTEST_SKIP() << "no folder here refuses a new file";
  EXPECT_EQ(checkDataFolderWrite(locked, "settings.rnf"), DataFolderState::Protected);
}

// A read-only settings file inside a writable folder is enough to yield Protected.
TEST(DataFolderCheckTest, ReadOnlySettingsFileMarksTheFolderProtected) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
  TempDir dir;
  ::chmod(dir.write("settings.rnf", "a=1\n").c_str(), 0444);
  EXPECT_EQ(checkDataFolderWrite(dir.path().string(), "settings.rnf"), DataFolderState::Protected);
}

// The nested folder does not exist yet; prepareDataFolder must create it with mode 0700 and
// without any box.
TEST(DataFolderCheckTest, FirstStartCreatesThePrivateFolder) {
  TempDir dir;
  ScriptedPrompter prompter;  // no box may appear
  const std::string folder = dir.file("home/config");
  EXPECT_TRUE(prepareDataFolder(folder, "settings.rnf", prompter));
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(prompter.asked().empty());
}

// A protected folder ends the start: one OK box with message 65 under the fixed title, and a false
// result.
TEST(DataFolderCheckTest, ProtectedFolderShowsTheMessageAndStopsTheStart) {
  TempDir dir;
  const std::string locked = protectedFolder(dir);
  if (locked.empty()) GTEST_SKIP() << "no folder here refuses a new file";
  ScriptedPrompter prompter{kAnswerOk};
  EXPECT_FALSE(prepareDataFolder(locked, "settings.rnf", prompter));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, cp932("ゆめつぐ UAC Manager"));
  EXPECT_EQ(prompter.asked()[0].text, std::string(*messageText(0, 65)));
  EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::Ok);
}

}  // namespace

}  // namespace yumetsu
