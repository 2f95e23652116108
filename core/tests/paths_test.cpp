// Paths: the native path layer, the confined join, FCPathName and the system's folders.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_info.h"
#include "core/app_folders.h"
#include "core/confined_path.h"
#include "core/fc_file.h"
#include "core/fc_path_name.h"
#include "core/native_path.h"
#include "core/system_error.h"
#include "core/testing/scoped_env.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "file_texts.h"

namespace yumetsu {

namespace {

// Passes the whole string together with its length, so texts holding a NUL byte, like "nul\0byte",
// reach the code under test in full.
FCString stored(const std::string& text) { return FCString(std::string_view(text)); }

// "表" is 0x95 0x5C in CP932 (its trail byte is "\"), E8 A1 A8 in UTF-8.
const std::string kHyoCp932 = "\x95\x5c";
const std::string kHyoUtf8 = "\xe8\xa1\xa8";

// Restores the current folder when a test changes it.
class CurrentFolderGuard {
public:
  // The current folder is held open from construction, before the test moves elsewhere; if that
  // open fails, fd_ is -1 and the destructor restores nothing.
  CurrentFolderGuard() : fd_(::open(".", O_RDONLY | O_DIRECTORY)) {}
  ~CurrentFolderGuard() {
    // Going back through the descriptor does not depend on the current folder, which the test
    // removes.
    if (fd_ >= 0 && ::fchdir(fd_) == 0) ::close(fd_);
  }

private:
  int fd_;
};

// --- the native path layer ----------------------------------------------------------------

TEST(NativePathTest, SeparatorsNamesAndErrors) {
  struct Case {
    std::string stored;
    std::string native;  // expected when error is 0
    int error;
  };
  // Separators become "/", a leading "\" becomes the root and a trailing one is kept. Drive
  // letters, including the drive-relative "c:a.txt", are refused as invalid names, and a
  // "\\server" prefix is refused as a bad network path.
  const Case cases[] = {
      {"game\\rld\\s1.rld", "game/rld/s1.rld", 0},
      {"/tmp/x/", "/tmp/x/", 0},
      {"\\tmp\\x", "/tmp/x", 0},
      {kHyoCp932 + "\\a", kHyoUtf8 + "/a", 0},  // trail 0x5C is no separator
      {"d\\" + kHyoCp932, "d/" + kHyoUtf8, 0},  // nor at the end
      {"\x83\x5c\x83\x74\x83\x67.txt", "\xe3\x82\xbd\xe3\x83\x95\xe3\x83\x88.txt", 0},  // ソフト
      {"", "", kErrorPathNotFound},
      {"C:\\game\\a.txt", "", kErrorInvalidName},
      {"c:a.txt", "", kErrorInvalidName},
      {"\\\\server\\share\\a", "", kErrorBadNetPath},
      {"bad\x80name", "", kErrorInvalidName},
      {"ends\\\x95", "", kErrorInvalidName},  // lead byte cut off
      {std::string("nul\0byte", 8), "", kErrorInvalidName},
  };
  for (const Case& c : cases) {
    // Exact turns off the case fallback, so these results do not depend on what exists on disk.
    NativePath native = toNativePath(c.stored, CaseLookup::Exact);
    // On failure the path is empty and error carries the reason; on success error is 0.
    EXPECT_EQ(native.error, c.error) << c.stored;
    EXPECT_EQ(native.path, c.native) << c.stored;
  }
}

// With the default lookup, each stored component is matched against existing names regardless of
// case. The first component with no match, and every one after it, keep their written spelling, so
// "game\none\s1.rld" becomes "Game/none/s1.rld".
TEST(NativePathTest, CaseFallbackFindsExistingNames) {
  TempDir dir;
  dir.write("Game/RLD/S1.rld", "x");
  const std::string base = dir.path().string();
  struct Case {
    std::string stored;
    std::string native;
  };
  const Case cases[] = {
      {base + "\\game\\rld\\s1.RLD", base + "/Game/RLD/S1.rld"},
      {base + "\\GAME\\rld\\new.rld", base + "/Game/RLD/new.rld"},  // the rest as written
      {base + "\\game\\none\\s1.rld", base + "/Game/none/s1.rld"},
      {base + "\\Game\\RLD\\", base + "/Game/RLD/"},
  };
  for (const Case& c : cases) EXPECT_EQ(toNativePath(stored(c.stored)).path, c.native);
  // Exact keeps "game" as written, even though only "Game" exists.
  EXPECT_EQ(toNativePath(stored(base + "\\game"), CaseLookup::Exact).path, base + "/game");

  // Of several matching names the first in byte order is taken.
  dir.write("Pick/b.txt", "");
  dir.write("PICK/b.txt", "");
  EXPECT_EQ(toNativePath(stored(base + "\\pick")).path, base + "/PICK");
}

TEST(NativePathTest, DoubleBytePathsReachTheRightFile) {
  TempDir dir;
  // "表\表.txt": a folder "表" holding "表.txt", not a folder "\x95" and so on.
  const FCString path = stored(dir.path().string() + "\\" + kHyoCp932 + "\\" + kHyoCp932 + ".txt");
  // The folder already exists under its UTF-8 name; the check below proves the file was created
  // inside it.
  std::filesystem::create_directory(dir.file(kHyoUtf8));
  FCFile file;
  // open returns 0 on success.
  ASSERT_EQ(file.open(path, FileCreation::CreateNew, kFileWrite, kShareNone), 0);
  file.close();
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(kHyoUtf8 + "/" + kHyoUtf8 + ".txt")));
}

TEST(NativePathTest, BackToTheFrameworkForm) {
  // The reverse direction turns "/" into "\" and UTF-8 into CP932; fromNativeFolder also ends the
  // result in "\", and the root becomes a lone "\".
  EXPECT_EQ(fromNativePath("/tmp/a/b.txt")->str(), "\\tmp\\a\\b.txt");
  EXPECT_EQ(fromNativePath("rel/" + kHyoUtf8)->str(), "rel\\" + kHyoCp932);
  EXPECT_EQ(fromNativeFolder("/opt/y")->str(), "\\opt\\y\\");
  EXPECT_EQ(fromNativeFolder("/")->str(), "\\");
  EXPECT_EQ(fromNativeFolder("d/" + kHyoUtf8)->str(), "d\\" + kHyoCp932 + "\\");
  // A native name holding "\" is refused, since in the stored form it would read back as a
  // separator; the text on the next line is refused as well.
  EXPECT_FALSE(fromNativePath("/tmp/back\\slash"));
  EXPECT_FALSE(fromNativePath("/tmp/\xf0\x9f\x98\x80"));
  // Back and forth gives the same native path.
  EXPECT_EQ(toNativePath(*fromNativePath("/tmp/" + kHyoUtf8 + "/x"), CaseLookup::Exact).path,
            "/tmp/" + kHyoUtf8 + "/x");
}

// --- the confined join --------------------------------------------------------------------

TEST(ConfinedPathTest, HostilePathsAreRefused) {
  TempDir dir;
  TempDir outside;
  outside.write("secret.txt", "s");
  dir.write("inside/file.txt", "f");
  // "out" points at the other temporary folder, "secret" at a file there, "in" back inside the
  // base, and "dangling" at a relative target that leaves the base and does not exist.
  std::filesystem::create_symlink(outside.path(), dir.file("out"));
  std::filesystem::create_symlink(outside.file("secret.txt"), dir.file("secret"));
  std::filesystem::create_symlink(dir.file("inside"), dir.file("in"));
  std::filesystem::create_symlink("../../elsewhere", dir.file("dangling"));
  const FCString base = stored(dir.path().string() + "\\");
  struct Case {
    std::string relative;
    Confinement result;
  };
  // Only a component that is exactly ".." counts as a parent, so "..." is an ordinary name; "/"
  // separates components just as "\" does. Names that do not exist yet are judged by the existing
  // folders above them, and a link counts by where it leads, even when its target is missing.
  const Case cases[] = {
      {"inside\\file.txt", Confinement::Inside},
      {"inside\\new\\deeper.txt", Confinement::Inside},
      {"", Confinement::Inside},
      {".\\inside", Confinement::Inside},
      {"...", Confinement::Inside},
      {"in\\file.txt", Confinement::Inside},      // a link that stays inside
      {"INSIDE\\FILE.TXT", Confinement::Inside},  // case fallback
      {kHyoCp932 + "..", Confinement::Inside},    // "表.." is one name, not ".."
      {"a\\" + kHyoCp932 + "\\b", Confinement::Inside},
      {"\\etc\\passwd", Confinement::Absolute},
      {"/etc/passwd", Confinement::Absolute},
      {"C:\\Windows\\win.ini", Confinement::DriveLetter},
      {"c:win.ini", Confinement::DriveLetter},
      {"\\\\server\\share\\x", Confinement::DriveLetter},
      {"..", Confinement::ParentComponent},
      {"..\\x", Confinement::ParentComponent},
      {"inside\\..\\..\\x", Confinement::ParentComponent},
      {"inside/../x", Confinement::ParentComponent},
      {"out", Confinement::LeavesBase},
      {"out\\secret.txt", Confinement::LeavesBase},
      {"out\\new.txt", Confinement::LeavesBase},
      {"secret", Confinement::LeavesBase},
      {"dangling", Confinement::LeavesBase},
      {"dangling\\x.txt", Confinement::LeavesBase},
      {"bad\x80name", Confinement::BadName},
      {"cut\x95", Confinement::BadName},
      {std::string("nul\0byte", 8), Confinement::BadName},
  };
  for (const Case& c : cases) {
    ConfinedPath joined = joinConfined(base, stored(c.relative));
    EXPECT_EQ(joined.result, c.result) << c.relative;
    // On success the path is the base followed by the relative text exactly as given, without the
    // case fallback's corrections, as "INSIDE\FILE.TXT" shows; a refusal leaves the path empty.
    if (joined) {
      EXPECT_EQ(joined.path.str(), base.str() + c.relative);
    } else {
      EXPECT_TRUE(joined.path.empty());
    }
  }
  // A base that does not exist gives BaseMissing even for a plain name.
  EXPECT_EQ(joinConfined(stored(dir.file("missing")), "a").result, Confinement::BaseMissing);
  // A base without its final separator gets one.
  EXPECT_EQ(joinConfined(stored(dir.path().string()), "inside").path.str(),
            dir.path().string() + "\\inside");
}

// --- FCPathName ---------------------------------------------------------------------------

TEST(FCPathNameTest, PartsWalkDoubleByteCharacters) {
  struct Case {
    std::string path;
    bool isFile;
    std::string folder, name, extension;
  };
  // A path is a file path unless it ends in a separator, and a trailing 0x5C that is a trail byte,
  // as in "dir\表", is no separator. The folder part keeps its final separator. The extension is
  // what follows the last dot of the file name alone, so "a.b\noext" has none and "a.tar.gz" gives
  // "gz".
  const Case cases[] = {
      {"game\\rld\\s1.RLD", true, "game\\rld\\", "s1.RLD", "RLD"},
      {"game\\rld\\", false, "game\\rld\\", "", ""},
      {"dir\\" + kHyoCp932, true, "dir\\", kHyoCp932, ""},  // ends in byte 0x5C, yet a file
      {kHyoCp932 + "\\x.txt", true, kHyoCp932 + "\\", "x.txt", "txt"},
      {"a.b\\noext", true, "a.b\\", "noext", ""},
      {"/tmp/a.tar.gz", true, "/tmp/", "a.tar.gz", "gz"},
      {"plain", true, "", "plain", ""},
  };
  for (const Case& c : cases) {
    FCPathName path(stored(c.path));
    EXPECT_EQ(path.isFilePath(), c.isFile) << c.path;
    EXPECT_EQ(path.folderPart().str(), c.folder) << c.path;
    EXPECT_EQ(path.fileNamePart().str(), c.name) << c.path;
    EXPECT_EQ(path.extension().str(), c.extension) << c.path;
  }
  FCPathName link("a\\Shortcut.LNK");
  // Passing true lowers the extension's case; hasExtension ignores case but needs the whole
  // extension, so "ln" does not match.
  EXPECT_EQ(link.extension(true).str(), "lnk");
  EXPECT_TRUE(link.hasExtension("lnk"));
  EXPECT_TRUE(link.hasExtension("LnK"));
  EXPECT_FALSE(link.hasExtension("ln"));
}

TEST(FCPathNameTest, CurrentFolderAndItsFailureBox) {
  TempDir dir;
  CurrentFolderGuard guard;
  std::filesystem::create_directory(dir.file("gone"));
  // The test moves into a folder it will later remove, and the guard brings the process back
  // afterwards.
  ASSERT_EQ(::chdir(dir.file("gone").c_str()), 0);
  FCPathName path;
  ASSERT_TRUE(path.setCurrentFolder());
  // The current folder comes back in stored form, ending in "\".
  EXPECT_EQ(path.path().str(), fromNativeFolder(dir.file("gone"))->str());
  EXPECT_TRUE(path.path().view().ends_with("gone\\"));
  EXPECT_TRUE(FCPathName(path).setSpecial(30590));

  // The current folder removed under the program: the box, and no path.
  std::filesystem::remove(dir.file("gone"));
  ScriptedPrompter prompter{kAnswerOk};
  // With the folder gone, the call fails, clears the path and shows exactly one OK box through the
  // given prompter.
  EXPECT_FALSE(path.setCurrentFolder(&prompter));
  EXPECT_TRUE(path.path().empty());
  ASSERT_EQ(prompter.asked().size(), 1u);
  // The box's title and text are fixed strings, checked byte for byte.
  EXPECT_EQ(prompter.asked()[0].title, "FCString class");
  EXPECT_EQ(prompter.asked()[0].text, std::string("FCPathName - create()") +
                                          file_texts::kCurrentFolderFailed + "2" +
                                          file_texts::kCurrentFolderFailedEnd);
  EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::Ok);
}

TEST(FCPathNameTest, SpecialPlaces) {
  TempDir dir;
  // nullptr unsets a variable for the lifetime of env; the other variables point into the
  // temporary folder.
  ScopedEnv env{{"YUMETSU_WINDOWS_DIR", nullptr},
                {"YUMETSU_SYSTEM_DIR", dir.file("sys").c_str()},
                {"XDG_DOCUMENTS_DIR", dir.file("docs").c_str()},
                {"HOME", dir.path().c_str()},
                {"XDG_CONFIG_HOME", dir.file("config").c_str()},
                {"XDG_MUSIC_DIR", nullptr},
                {"XDG_PICTURES_DIR", nullptr}};
  FCPathName path;
  // The program file is this test binary, and the program folder is that file's folder part.
  ASSERT_TRUE(path.setSpecial(kPlaceProgramFile));
  EXPECT_EQ(path.fileNamePart().str(), "core_tests");
  FCString exe = path.path();
  ASSERT_TRUE(path.setSpecial(kPlaceProgramFolder));
  EXPECT_EQ(path.path().str(), FCPathName(exe).folderPart().str());

  // With YUMETSU_WINDOWS_DIR unset and no override, the Windows folder is the root.
  // setWindowsFolder replaces it until it is reset with nullopt, which happens before the next
  // checks.
  ASSERT_TRUE(path.setSpecial(kPlaceWindowsFolder));
  EXPECT_EQ(path.path().str(), "\\");
  app_folders::setWindowsFolder("/opt/win");
  ASSERT_TRUE(path.setSpecial(kPlaceWindowsFolder));
  EXPECT_EQ(path.path().str(), "\\opt\\win\\");
  app_folders::setWindowsFolder(std::nullopt);

  // The system, documents and profile folders come from YUMETSU_SYSTEM_DIR, XDG_DOCUMENTS_DIR and
  // HOME respectively.
  ASSERT_TRUE(path.setSpecial(kPlaceSystemFolder));
  EXPECT_EQ(path.path().str(), fromNativeFolder(dir.file("sys"))->str());
  ASSERT_TRUE(path.setSpecial(kShellDocuments));
  EXPECT_EQ(path.path().str(), fromNativeFolder(dir.file("docs"))->str());
  ASSERT_TRUE(path.setSpecial(kShellProfile));
  EXPECT_EQ(path.path().str(), fromNativeFolder(dir.path().string())->str());

  // The XDG user-dirs file, with $HOME expanded.
  dir.write("config/user-dirs.dirs", "# comment\nXDG_MUSIC_DIR=\"$HOME/Ongaku\"\n");
  // XDG_MUSIC_DIR is unset in the environment, so the value comes from user-dirs.dirs under
  // XDG_CONFIG_HOME, where "$HOME/Ongaku" gives the temporary folder's Ongaku.
  ASSERT_TRUE(path.setSpecial(kShellMusic));
  EXPECT_EQ(path.path().str(), fromNativeFolder(dir.file("Ongaku"))->str());
  // Pictures is set neither in the environment nor in the file, so it falls back to "Pictures"
  // under HOME.
  ASSERT_TRUE(path.setSpecial(kShellPictures));
  EXPECT_EQ(path.path().str(), fromNativeFolder(dir.file("Pictures"))->str());

  // An unknown place number fails and leaves the path empty rather than keeping the previous
  // value.
  EXPECT_FALSE(path.setSpecial(12345));
  EXPECT_TRUE(path.path().empty());
}

// --- the system's folders ------------------------------------------------------------------

TEST(AppFolders, EnvironmentDecides) {
  TempDir dir;
  const std::string home = dir.file("home");
  {
    // YUMETSU_HOME overrides XDG_CONFIG_HOME: configuration, user data and both key stores sit
    // under it, while YUMETSU_DATA_DIR alone gives the program data folder.
    ScopedEnv env{{"YUMETSU_HOME", home.c_str()},
                  {"XDG_CONFIG_HOME", "/should/not/be/used"},
                  {"YUMETSU_USER_KEYS", nullptr},
                  {"YUMETSU_MACHINE_KEYS", nullptr},
                  {"YUMETSU_DATA_DIR", dir.file("share").c_str()}};
    EXPECT_EQ(app_folders::configFolder(), home + "/config");
    EXPECT_EQ(app_folders::userDataFolder(), home + "/data");
    EXPECT_EQ(app_folders::userKeyStoreFile(), home + "/config/registry.ini");
    EXPECT_EQ(app_folders::machineKeyStoreFile(), home + "/etc/registry.ini");
    EXPECT_EQ(app_folders::programDataFolder(), dir.file("share"));
  }
  {
    ScopedEnv env{{"YUMETSU_HOME", nullptr},
                  {"XDG_CONFIG_HOME", dir.file("xc").c_str()},
                  {"XDG_DATA_HOME", dir.file("xd/").c_str()},
                  {"YUMETSU_USER_KEYS", dir.file("u.ini").c_str()},
                  {"YUMETSU_MACHINE_KEYS", dir.file("m.ini").c_str()},
                  {"YUMETSU_DATA_DIR", nullptr}};
    // Without YUMETSU_HOME, the XDG folders are used with "yumetsu" appended, and the trailing "/"
    // of XDG_DATA_HOME is not doubled; each key store comes from its own variable.
    EXPECT_EQ(app_folders::configFolder(), dir.file("xc") + "/yumetsu");
    EXPECT_EQ(app_folders::userDataFolder(), dir.file("xd") + "/yumetsu");
    EXPECT_EQ(app_folders::userKeyStoreFile(), dir.file("u.ini"));
    EXPECT_EQ(app_folders::machineKeyStoreFile(), dir.file("m.ini"));
    // The test program runs from the build tree: no installed share/yumetsu beside it.
    EXPECT_EQ(app_folders::programDataFolder(), std::string(YUMETSU_SOURCE_DATA_DIR));
  }
  {
    ScopedEnv env{{"YUMETSU_HOME", nullptr},
                  {"XDG_CONFIG_HOME", nullptr},
                  {"XDG_DATA_HOME", nullptr},
                  {"HOME", home.c_str()},
                  {"YUMETSU_MACHINE_KEYS", nullptr}};
    // With neither YUMETSU_HOME nor the XDG variables set, HOME's ".config" and ".local/share" are
    // used, and the machine key store falls back to a fixed path under /etc.
    EXPECT_EQ(app_folders::configFolder(), home + "/.config/yumetsu");
    EXPECT_EQ(app_folders::userDataFolder(), home + "/.local/share/yumetsu");
    EXPECT_EQ(app_folders::machineKeyStoreFile(), "/etc/yumetsu/registry.ini");
  }
}

}  // namespace

}  // namespace yumetsu
