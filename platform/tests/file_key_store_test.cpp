// The key store kept in INI files: one file per root, the form of the files, and files that
// cannot be used.
#include "platform/file_key_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/testing/temp_dir.h"

namespace yumetsu {

namespace {

TEST(FileKeyStore, KeysRoundTripInTheirOwnFiles) {
  TempDir dir;
  FileKeyStore keys(dir.file("config/registry.ini"), dir.file("etc/registry.ini"));
  EXPECT_FALSE(keys.hasKey(KeyRoot::CurrentUser, "Software\\Game"));
  ASSERT_TRUE(keys.writeString(KeyRoot::CurrentUser, "Software\\Game", "Path", "/opt/game"));
  ASSERT_TRUE(keys.writeString(KeyRoot::CurrentUser, "Software\\Game", "", "default"));
  EXPECT_TRUE(keys.hasKey(KeyRoot::CurrentUser, "software\\GAME"));
  EXPECT_EQ(keys.readString(KeyRoot::CurrentUser, "Software\\Game", "path")->str(), "/opt/game");
  EXPECT_EQ(keys.readString(KeyRoot::CurrentUser, "Software\\Game", "")->str(), "default");
  EXPECT_FALSE(keys.hasKey(KeyRoot::LocalMachine, "Software\\Game"));
  EXPECT_EQ(TempDir::read(dir.file("config/registry.ini")),
            "[Software\\Game]\r\nPath=/opt/game\r\n@=default\r\n");
}

TEST(FileKeyStore, AnExistingFileKeepsItsFormAndAnUnreadableOneIsNeverReplaced) {
  TempDir dir;
  const std::string user = dir.write("user.ini", "; kept\n[Software\\Maker\\Game]\nVersion=4\n");
  FileKeyStore keys(user, dir.file("machine.ini"));
  EXPECT_EQ(keys.readString(KeyRoot::CurrentUser, "Software\\Maker\\Game", "Version")->str(), "4");
  EXPECT_EQ(keys.readString(KeyRoot::CurrentUser, "Software\\Maker\\Game", "Other"), std::nullopt);
  ASSERT_TRUE(keys.writeString(KeyRoot::CurrentUser, "Software\\Maker\\Game", "Version", "12"));
  EXPECT_EQ(TempDir::read(user), "; kept\n[Software\\Maker\\Game]\nVersion=12\n");

  // A store that exists but cannot be read (here: a folder) is neither read nor written over.
  std::filesystem::create_directories(dir.path() / "machine.ini");
  EXPECT_FALSE(keys.hasKey(KeyRoot::LocalMachine, "Software\\Maker\\Game"));
  EXPECT_FALSE(keys.writeString(KeyRoot::LocalMachine, "Software\\Maker\\Game", "Version", "1"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "machine.ini"));
}

}  // namespace

}  // namespace yumetsu
