// The editor's settings file: first-run defaults written back, the recent list's order across
// a restart, the limit of sixteen, and what a save stores and leaves alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/native_path.h"
#include "core/testing/scoped_env.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "editor/model/editor_settings.h"

namespace yumetsu {

namespace {

// A temporary settings.rnf named twice, as a native path for reading its raw text and as an
// FCString for the code under test; the unscripted prompter lets the tests check that no box
// appeared.
struct SettingsFile {
  TempDir dir;
  ScriptedPrompter prompter;  // no box may appear
  std::string native = dir.file("settings.rnf");
  FCString path = fromNativeFolder(dir.path().string())->append("settings.rnf");

  std::string text() const { return TempDir::read(native); }
  // The trailing newline makes a value match only in full, so system.sw=80 would not match a
  // stored system.sw=800.
  bool holds(const std::string& line) const {
    return text().find(line + "\n") != std::string::npos;
  }
};

std::vector<std::string> entries(const RecentProjects& recent) {
  std::vector<std::string> out;
  for (const FCString& entry : recent.entries()) out.push_back(entry.str());
  return out;
}

TEST(EditorSettingsTest, LivesInTheWritableConfigFolder) {
  TempDir home;
  ScopedEnv env{{"YUMETSU_HOME", home.path().c_str()}};
  const std::optional<FCString> path = editorSettingsPath();
  ASSERT_TRUE(path);
  EXPECT_EQ(toNativePath(*path, CaseLookup::Exact).path, home.file("config/settings.rnf"));
}

// With no file yet, loading yields the defaults and writes all twelve system keys back; the
// expected text lists them in key order and stores the minimum 32-bit int as the main window's
// width and height.
TEST(EditorSettingsTest, FirstRunGivesDefaultsAndWritesThemBack) {
  SettingsFile file;
  const EditorSettings settings = loadEditorSettings(file.path, file.prompter);
  EXPECT_TRUE(settings.recent.entries().empty());
  EXPECT_TRUE(systemChoosesPlacement(settings.mainWindow));
  EXPECT_EQ(settings.hRect, FCRect(0, 0, 600, 200));
  EXPECT_EQ(settings.cmdRect, FCRect(0, 0, 0, 0));
  EXPECT_EQ(file.text(),
            "system.cmdh=0\nsystem.cmdw=0\nsystem.cmdx=0\nsystem.cmdy=0\n"
            "system.hh=200\nsystem.hw=600\nsystem.hx=0\nsystem.hy=0\n"
            "system.sh=-2147483648\nsystem.sw=-2147483648\nsystem.sx=0\nsystem.sy=0\n");

  // Exit: the real window's normal rectangle is stored; the h rectangle (600 x 200) again,
  // the empty cmd rectangle not, so its defaults stay.
  ASSERT_TRUE(saveEditorSettings(file.path, settings, FCRect(40, 30, 840, 630), file.prompter));
  // Sizes are stored as extents: the rectangle from 40,30 to 840,630 gives sw=800 and sh=600.
  for (const char* line : {"system.sx=40", "system.sy=30", "system.sw=800", "system.sh=600",
                           "system.hw=600", "system.hh=200", "system.cmdw=0", "system.cmdh=0"})
    EXPECT_TRUE(file.holds(line)) << line;
  EXPECT_TRUE(file.prompter.asked().empty());
}

// FCRect takes left, top, right and bottom: x 100 with width -40 normalises to edges 60 and 100, y
// 50 with height 300 to 50 and 350, and h 1,2,3,4 becomes 1,2,4,6.
TEST(EditorSettingsTest, StoredRectanglesComeBackNormalised) {
  SettingsFile file;
  file.dir.write("settings.rnf",
                 "system.sx=100\nsystem.sy=50\nsystem.sw=-40\nsystem.sh=300\n"
                 "system.hx=1\nsystem.hy=2\nsystem.hw=3\nsystem.hh=4\n"
                 "system.cmdx=5\nsystem.cmdy=6\nsystem.cmdw=7\nsystem.cmdh=8\n");
  const std::string before = file.text();
  const EditorSettings settings = loadEditorSettings(file.path, file.prompter);
  EXPECT_EQ(settings.mainWindow, FCRect(60, 50, 100, 350));
  EXPECT_FALSE(systemChoosesPlacement(settings.mainWindow));
  EXPECT_EQ(settings.hRect, FCRect(1, 2, 4, 6));
  EXPECT_EQ(settings.cmdRect, FCRect(5, 6, 12, 14));
  EXPECT_EQ(file.text(), before);  // nothing was missing: nothing written

  // A stored place with the default size: the system still chooses (the edges wrap, they do
  // not overflow).
  file.dir.write("settings.rnf", "system.sx=100\nsystem.sy=-20\n");
  EXPECT_TRUE(systemChoosesPlacement(loadEditorSettings(file.path, file.prompter).mainWindow));
}

// Key 00 holds the newest project while entries() lists the oldest first, so loading reverses the
// stored order and saving reverses it back.
TEST(EditorSettingsTest, RecentProjectsKeepTheirOrderAcrossARestart) {
  SettingsFile file;
  file.dir.write("settings.rnf",
                 "project.history.00=/p/newest.rpj\nproject.history.01=/p/b.rpj\n"
                 "project.history.02=/p/c.rpj\nproject.history.03=/p/oldest.rpj\n");
  EditorSettings settings = loadEditorSettings(file.path, file.prompter);
  const std::vector<std::string> oldestFirst{"/p/oldest.rpj", "/p/c.rpj", "/p/b.rpj",
                                             "/p/newest.rpj"};
  EXPECT_EQ(entries(settings.recent), oldestFirst);

  ASSERT_TRUE(saveEditorSettings(file.path, settings, std::nullopt, file.prompter));
  EXPECT_EQ(entries(loadEditorSettings(file.path, file.prompter).recent), oldestFirst);

  // Saving a listed project again makes it the newest: it is stored as 00.
  settings.recent.add(FCString("/p/c.rpj"));
  ASSERT_TRUE(saveEditorSettings(file.path, settings, std::nullopt, file.prompter));
  // The re-added /p/c.rpj moves to 00 and the two projects newer than it shift to 01 and 02.
  for (const char* line : {"project.history.00=/p/c.rpj", "project.history.01=/p/newest.rpj",
                           "project.history.02=/p/b.rpj", "project.history.03=/p/oldest.rpj"})
    EXPECT_TRUE(file.holds(line)) << line;
}

// Seventeen adds against a limit of sixteen: /p/1.rpj, the oldest, is dropped, /p/17.rpj is stored
// as 00 and /p/2.rpj as 15, and no key 16 is written.
TEST(EditorSettingsTest, SeventeenthProjectDropsTheOldest) {
  SettingsFile file;
  EditorSettings settings = loadEditorSettings(file.path, file.prompter);
  for (int i = 1; i <= 17; ++i) settings.recent.add(FCString("/p/" + std::to_string(i) + ".rpj"));
  ASSERT_TRUE(saveEditorSettings(file.path, settings, std::nullopt, file.prompter));
  EXPECT_TRUE(file.holds("project.history.00=/p/17.rpj"));
  EXPECT_TRUE(file.holds("project.history.15=/p/2.rpj"));
  EXPECT_EQ(file.text().find("/p/1.rpj"), std::string::npos);
  EXPECT_EQ(file.text().find("project.history.16"), std::string::npos);

  // Reloading gives the sixteen survivors, oldest first.
  const EditorSettings restarted = loadEditorSettings(file.path, file.prompter);
  ASSERT_EQ(restarted.recent.entries().size(), 16u);
  EXPECT_EQ(restarted.recent.entries().front().str(), "/p/2.rpj");
  EXPECT_EQ(restarted.recent.entries().back().str(), "/p/17.rpj");
}

// Settings built without loading are saved over a file with other content, and only the keys those
// settings carry are written.
TEST(EditorSettingsTest, SaveLeavesWhatItDoesNotOwn) {
  SettingsFile file;
  file.dir.write("settings.rnf",
                 "other.key=kept\nsystem.sx=7\nsystem.sw=70\n"
                 "project.history.00=/p/a.rpj\nproject.history.01=/p/b.rpj\n"
                 "project.history.02=/p/c.rpj\n");
  EditorSettings settings;
  settings.recent.add(FCString("/p/z.rpj"));
  settings.hRect = FCRect(0, 0, 0, 50);       // no width: not stored
  settings.cmdRect = FCRect(10, 10, 30, 20);  // stored
  // With no window rectangle passed, system.sx and system.sw stay as read; one recent entry
  // overwrites only key 00, and cmdRect from 10,10 to 30,20 is stored as cmdw=20 and cmdh=10.
  ASSERT_TRUE(saveEditorSettings(file.path, settings, std::nullopt, file.prompter));
  for (const char* line :
       {"other.key=kept", "system.sx=7", "system.sw=70",  // no placement read
        "project.history.00=/p/z.rpj",
        "project.history.01=/p/b.rpj",  // beyond the list: untouched
        "project.history.02=/p/c.rpj", "system.cmdx=10", "system.cmdw=20", "system.cmdh=10"})
    EXPECT_TRUE(file.holds(line)) << line;
  // The zero-width h rectangle writes no h keys at all.
  EXPECT_EQ(file.text().find("system.hh"), std::string::npos);
}

}  // namespace

}  // namespace yumetsu
