// Programs start with their argument list in their folder, never through a shell; only web
// addresses are handed to the browser.
#include "platform/spawn_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/testing/temp_dir.h"

namespace yumetsu {

namespace {

TEST(SpawnLauncher, StartsAProgramWithItsArgumentsInItsFolder) {
  TempDir dir;
  const std::string program =
      dir.write("tool.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$PWD/args.txt\"\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  SpawnLauncher launcher;
  // The shell-looking argument reaches the program as text, never a shell.
  ASSERT_TRUE(launcher.startProgram(program, {"a b", "$(touch hacked)"}, dir.path().string()));
  const std::string result = dir.file("args.txt");
  for (int i = 0; i < 500 && TempDir::read(result).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(TempDir::read(result), "a b|$(touch hacked)|");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "hacked"));

  dir.write("plain.txt", "not a program");
  EXPECT_FALSE(launcher.startProgram(dir.file("plain.txt"), {}, dir.path().string()));
  EXPECT_FALSE(launcher.startProgram(dir.file("missing"), {}, dir.path().string()));
}

TEST(SpawnLauncher, OpensOnlyWebAddresses) {
  SpawnLauncher launcher;
  for (const char* address : {"/bin/sh", "file:///bin/sh", "https://a\n"})
    EXPECT_FALSE(launcher.openAddress(address)) << address;
}

}  // namespace

}  // namespace yumetsu
