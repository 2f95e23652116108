// FolderListings: the case fallback through kept listings sees every change reported to it and
// every change made from outside; unique-name searches resume only while that is safe.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/folder_listings.h"
#include "core/native_path.h"
#include "core/testing/temp_dir.h"

namespace yumetsu {
namespace {

namespace fs = std::filesystem;

class FolderListingsTest : public ::testing::Test {
protected:
  // The native path the case fallback gives for root + "/" + relative (written with "\").
  std::string resolved(const std::string& relative) {
    NativePath native = toNativePath(dir.path().string() + "\\" + relative);
    EXPECT_TRUE(native);
    return fs::path(native.path).lexically_relative(dir.path()).generic_string();
  }
  // A change made from outside: the folder's time is moved so that it surely differs.
  void touchedFromOutside(const fs::path& folder) {
    static int step = 0;
    fs::last_write_time(folder, fs::file_time_type(std::chrono::seconds(1000 + ++step)));
  }

  TempDir dir;
  FolderListings listings;
  FolderListings::Use use{listings};
};

TEST_F(FolderListingsTest, TheCaseFallbackSeesEveryReportedChange) {
  fs::create_directories(dir.path() / "Data");
  EXPECT_EQ(resolved("DATA\\x"), "Data/x");

  // Made with a parent folder: both enter the listings.
  fs::create_directories(dir.path() / "Data" / "Inner" / "Deeper");
  listings.added((dir.path() / "Data" / "Inner" / "Deeper").string());
  EXPECT_EQ(resolved("data\\INNER\\deeper\\y"), "Data/Inner/Deeper/y");

  // Removed under another spelling of its name: it leaves all the same.
  fs::remove_all(dir.path() / "Data" / "Inner");
  listings.removed((dir.path() / "Data" / "INNER").string());
  EXPECT_EQ(resolved("data\\inner"), "Data/inner");

  // A replaced folder: its listing is read anew.
  fs::create_directories(dir.path() / "Data" / "Inner" / "New");
  listings.added((dir.path() / "Data" / "Inner").string());
  EXPECT_EQ(resolved("DATA\\INNER\\NEW"), "Data/Inner/New");
}

TEST_F(FolderListingsTest, ChangesFromOutsideAreReadAgain) {
  EXPECT_EQ(resolved("late"), "late");
  fs::create_directories(dir.path() / "Late");
  touchedFromOutside(dir.path());
  EXPECT_EQ(resolved("late"), "Late");

  fs::remove(dir.path() / "Late");
  touchedFromOutside(dir.path());
  EXPECT_EQ(resolved("late"), "late");
}

TEST_F(FolderListingsTest, SearchesResumeOnlyWhileEveryNameOfTheFolderStays) {
  const std::string folder = dir.path().string();
  const std::string pattern = "bk_%1";
  EXPECT_EQ(listings.searchStart(folder, pattern), 0u);
  listings.searchEnded(folder, pattern, 3);
  EXPECT_EQ(listings.searchStart(folder, pattern), 3u);
  EXPECT_EQ(listings.searchStart(folder + "/", "other_%1"), 0u) << "patterns are apart";

  fs::create_directories(dir.path() / "made");
  listings.added(folder + "/made");
  EXPECT_EQ(listings.searchStart(folder, pattern), 3u) << "an added name takes no counter";

  fs::remove(dir.path() / "made");
  listings.removed(folder + "/made");
  EXPECT_EQ(listings.searchStart(folder, pattern), 0u) << "a removed name may free one";

  listings.searchEnded(folder, pattern, 5);
  fs::create_directories(dir.path() / "outside");
  touchedFromOutside(dir.path());
  EXPECT_EQ(listings.searchStart(folder, pattern), 0u) << "a change from outside";

  listings.searchEnded(folder, pattern, 5);
  listings.clear();
  EXPECT_EQ(listings.searchStart(folder, pattern), 0u);
}

TEST(FolderListingsUse, EndingAUseBringsBackTheOneBefore) {
  EXPECT_EQ(FolderListings::current(), nullptr);
  FolderListings outer;
  FolderListings inner;
  {
    FolderListings::Use useOuter(outer);
    {
      FolderListings::Use useInner(inner);
      EXPECT_EQ(FolderListings::current(), &inner);
    }
    EXPECT_EQ(FolderListings::current(), &outer);
  }
  EXPECT_EQ(FolderListings::current(), nullptr);
}

}  // namespace
}  // namespace yumetsu
