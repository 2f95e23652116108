// The four version stores: read, write, read again; reads never change a store.
#include <gtest/gtest.h>

#include "core/testing/temp_dir.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/tests/fakes.h"
#include "patchfiles/version_store.h"

namespace patchfiles {
namespace {

using patchfiles_testing::FakeKeyStore;
using patchfiles_testing::folderOf;
using yumetsu::TempDir;

// One file-store scenario: the rule, the file it names, its text before, the version the first
// read must return, and the exact text after writing "12".
struct StoreCase {
  const char* name;
  VersionStoreRule store;
  const char* file;     // inside the install folder
  const char* before;   // its content before (null: missing)
  int32_t installed;    // read before the write
  const char* written;  // its content after writing "12"
};

TEST(VersionStore, EachStoreRoundTrips) {
  // The INI case finds "[app]" and "version = 3" for App and Version and rewrites only that line
  // as "Version=12", leaving "[Other]" alone. A missing INI file is created with its section.
  // "0x10" reads as 16. Type 7 is no store: it reads 0 and its write succeeds without touching the
  // file.
  const StoreCase cases[] = {
      {"INI file",
       {1, {"conf\\ver.ini", "App", "Version"}},
       "conf/ver.ini",
       "; kept\r\n[app]\r\nversion = 3\r\n[Other]\r\nVersion=8\r\n",
       3,
       "; kept\r\n[app]\r\nVersion=12\r\n[Other]\r\nVersion=8\r\n"},
      {"new INI file",
       {1, {"ver.ini", "App", "Version"}},
       "ver.ini",
       nullptr,
       0,
       "[App]\r\nVersion=12\r\n"},
      {"settings file",
       {4, {"save\\ver.rnf", "version"}},
       "save/ver.rnf",
       "other=x\nversion=0x10\n",
       16,
       "other=x\nversion=12\n"},
      {"no store", {7, {"ver.ini"}}, "ver.ini", "untouched", 0, "untouched"},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Both subfolders exist, so the rules' "\" paths name files that can be created.
    std::filesystem::create_directories(dir.path() / "install" / "conf");
    std::filesystem::create_directories(dir.path() / "install" / "save");
    FakeKeyStore keys;
    const std::string file = dir.file("install/" + std::string(c.file));
    // dir.write takes a path relative to the temporary root, so the root and one separator are cut
    // off.
    if (c.before) dir.write(file.substr(dir.path().string().size() + 1), c.before);
    const FCString installFolder = folderOf(dir.path() / "install");

    EXPECT_EQ(readInstalledVersion(c.store, installFolder, keys), c.installed);
    // For the missing file the expected text is empty, so reading must not give it any content.
    EXPECT_EQ(TempDir::read(file), c.before ? c.before : "") << "reading changes nothing";
    EXPECT_TRUE(writeInstalledVersion(c.store, installFolder, keys, "12"));
    EXPECT_EQ(TempDir::read(file), c.written);
    // Type 7 is skipped because it still reads 0 after the write.
    if (c.store.type >= 1 && c.store.type <= 4) {
      EXPECT_EQ(readInstalledVersion(c.store, installFolder, keys), 12);
    }
    // None of these rules is a key store, so the fake must see no write.
    EXPECT_EQ(keys.writes, 0) << "file stores leave the keys alone";
  }
}

// Type 2 uses the user root and type 3 the machine root. Each must read 0 for a missing key, write
// and read back only its own root, and fail when no key is named or the store rejects writes.
TEST(VersionStore, KeyStoresRoundTrip) {
  const std::string key = "Software\\Maker\\Game";
  const struct {
    int type;
    KeyRoot root, other;
  } cases[] = {{2, KeyRoot::CurrentUser, KeyRoot::LocalMachine},
               {3, KeyRoot::LocalMachine, KeyRoot::CurrentUser}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    FakeKeyStore keys;
    const VersionStoreRule store{c.type, {key, "Version"}};
    // Key stores take no install folder, so an empty one is passed.
    EXPECT_EQ(readInstalledVersion(store, FCString(), keys), 0) << "a missing key reads as 0";
    keys.values[{c.root, key}]["Version"] = "4";
    EXPECT_EQ(readInstalledVersion(store, FCString(), keys), 4);
    EXPECT_EQ(keys.writes, 0) << "reading changes nothing";

    EXPECT_TRUE(writeInstalledVersion(store, FCString(), keys, "12"));
    EXPECT_EQ((keys.values[{c.root, key}]["Version"]), "12");
    EXPECT_EQ(readInstalledVersion(store, FCString(), keys), 12);
    // count() looks the key up without adding it, which operator[] would do.
    EXPECT_EQ(keys.values.count({c.other, key}), 0u) << "the other root is another store";

    EXPECT_FALSE(writeInstalledVersion({c.type, {}}, FCString(), keys, "1")) << "no key named";
    keys.readOnly = true;
    EXPECT_FALSE(writeInstalledVersion(store, FCString(), keys, "13"));
  }
}

// A type-3 write is not visible to type 2. A store path leading out of the install folder is
// neither read nor written, and rules missing their section or key name cannot be written.
TEST(VersionStore, MachineKeysAndUnusableStores) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "install");
  std::filesystem::create_directories(dir.path() / "outside");
  dir.write("outside/ver.ini", "[App]\nVersion=99\n");
  FakeKeyStore keys;
  const FCString installFolder = folderOf(dir.path() / "install");

  VersionStoreRule machine{3, {"Software\\Game", "Version"}};
  EXPECT_TRUE(writeInstalledVersion(machine, installFolder, keys, "21"));
  EXPECT_EQ(readInstalledVersion(machine, installFolder, keys), 21);
  EXPECT_EQ(readInstalledVersion({2, {"Software\\Game", "Version"}}, installFolder, keys), 0)
      << "the user's keys are another store";

  // A store file outside the install folder is neither read nor written.
  VersionStoreRule escaping{1, {"..\\outside\\ver.ini", "App", "Version"}};
  EXPECT_EQ(readInstalledVersion(escaping, installFolder, keys), 0);
  EXPECT_FALSE(writeInstalledVersion(escaping, installFolder, keys, "1"));
  // The file outside still holds 99, so the failed write never reached it.
  EXPECT_EQ(TempDir::read(dir.file("outside/ver.ini")), "[App]\nVersion=99\n");
  // Missing fields cannot be written.
  EXPECT_FALSE(writeInstalledVersion({1, {"ver.ini"}}, installFolder, keys, "1"));
  EXPECT_FALSE(writeInstalledVersion({4, {"ver.rnf"}}, installFolder, keys, "1"));
}

}  // namespace
}  // namespace patchfiles
