// The four version stores: read, write, read again; reads never change a store.
#include <gtest/gtest.h>

#include "core/file_key_store.h"
#include "core/testing/temp_dir.h"
#include "patchfiles/tests/fakes.h"
#include "patchfiles/version_store.h"

namespace patchfiles {
namespace {

using patchfiles_testing::folderOf;

struct StoreCase {
  const char* name;
  VersionStoreRule store;
  const char* file;      // inside the install folder, or the user key store ("")
  const char* before;    // its content before (null: missing)
  int32_t installed;     // read before the write
  const char* written;   // its content after writing "12"
};

TEST(VersionStore, EachStoreRoundTrips) {
  const StoreCase cases[] = {
      {"INI file", {1, {"conf\\ver.ini", "App", "Version"}}, "conf/ver.ini",
       "; kept\r\n[app]\r\nversion = 3\r\n[Other]\r\nVersion=8\r\n", 3,
       "; kept\r\n[app]\r\nVersion=12\r\n[Other]\r\nVersion=8\r\n"},
      {"new INI file", {1, {"ver.ini", "App", "Version"}}, "ver.ini", nullptr, 0,
       "[App]\r\nVersion=12\r\n"},
      {"user keys", {2, {"Software\\Maker\\Game", "Version"}}, "", "[Software\\Maker\\Game]\nVersion=4\n", 4,
       "[Software\\Maker\\Game]\nVersion=12\n"},
      {"new user keys", {2, {"Software\\Maker\\Game", "Version"}}, "", nullptr, 0,
       "[Software\\Maker\\Game]\r\nVersion=12\r\n"},
      {"settings file", {4, {"save\\ver.rnf", "version"}}, "save/ver.rnf", "other=x\nversion=0x10\n", 16,
       "other=x\nversion=12\n"},
      {"no store", {7, {"ver.ini"}}, "ver.ini", "untouched", 0, "untouched"},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "install" / "conf");
    std::filesystem::create_directories(dir.path() / "install" / "save");
    const std::string userKeys = dir.file("keys/user.ini");
    FileKeyStore keys(userKeys, dir.file("keys/machine.ini"));
    const std::string file = *c.file ? dir.file("install/" + std::string(c.file)) : userKeys;
    if (c.before) dir.write(file.substr(dir.path().string().size() + 1), c.before);
    const FCString installFolder = folderOf(dir.path() / "install");

    EXPECT_EQ(readInstalledVersion(c.store, installFolder, keys), c.installed);
    EXPECT_EQ(TempDir::read(file), c.before ? c.before : "") << "reading changes nothing";
    EXPECT_TRUE(writeInstalledVersion(c.store, installFolder, keys, "12"));
    EXPECT_EQ(TempDir::read(file), c.written);
    if (c.store.type >= 1 && c.store.type <= 4) {
      EXPECT_EQ(readInstalledVersion(c.store, installFolder, keys), 12);
    }
  }
}

TEST(VersionStore, MachineKeysAndUnusableStores) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "install");
  std::filesystem::create_directories(dir.path() / "outside");
  dir.write("outside/ver.ini", "[App]\nVersion=99\n");
  FileKeyStore keys(dir.file("user.ini"), dir.file("machine.ini"));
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
  EXPECT_EQ(TempDir::read(dir.file("outside/ver.ini")), "[App]\nVersion=99\n");
  // Missing fields cannot be written.
  EXPECT_FALSE(writeInstalledVersion({1, {"ver.ini"}}, installFolder, keys, "1"));
  EXPECT_FALSE(writeInstalledVersion({4, {"ver.rnf"}}, installFolder, keys, "1"));
}

}  // namespace
}  // namespace patchfiles
