// The site button, the version line, and how programs and addresses are started.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/testing/temp_dir.h"
#include "patchfiles/launcher.h"
#include "patchfiles/site_link.h"
#include "patchfiles/tests/fakes.h"

namespace patchfiles {
namespace {

using patchfiles_testing::sjis;

// With no script address, the fallback address is used. A label alone disables the button. An
// address alone gives the label "GO -> " followed by the address, and the question text embeds it.
// A default SiteLink shows a fixed text.
TEST(SiteLink, LabelAddressAndFallback) {
  const SiteLink fallback{"https://maker.example/help", "Help"};
  EXPECT_EQ(SiteLink::fromScript("", "", fallback).address, fallback.address);
  SiteLink onlyLabel = SiteLink::fromScript("", "Our page", fallback);
  EXPECT_EQ(onlyLabel.buttonLabel(), "Our page");
  EXPECT_FALSE(onlyLabel.enabled()) << "no address: the button is disabled";
  SiteLink onlyAddress = SiteLink::fromScript("http://game.example/", "", fallback);
  EXPECT_EQ(onlyAddress.buttonLabel(), "GO -> http://game.example/");
  EXPECT_TRUE(onlyAddress.enabled());
  EXPECT_EQ(SiteLink{}.buttonLabel().str(), sjis("サイトが指定されていません"));
  EXPECT_EQ(onlyAddress.questionTitle().str(), sjis("インターネットへの接続要求"));
  EXPECT_EQ(onlyAddress.questionText().str(),
            sjis("次のファイルを開こうとしています。実行しますか？\n\nhttp://game.example/\n\n"
                 "URLの場合は、そのサイトがブラウザで表示され、実行ファイルの場合は、そのファイルが実行されます。\n"
                 "信頼できるURLや実行ファイル以外は開かないで下さい。"));
}

// Only http and https, in any case, count as web addresses, with no blank or newline. Anything
// else, including the empty string, is refused by isWebAddress, enabled and openAddress alike.
TEST(SiteLink, OnlyWebAddressesOpen) {
  for (const char* address : {"http://a.example", "HTTPS://a.example/x?y=1"})
    EXPECT_TRUE(isWebAddress(address)) << address;
  for (const char* address : {"file:///etc/passwd", "setup.exe", "javascript:alert(1)", "",
                              "http://a b", "https://a\n", "ftp://a"})
    EXPECT_FALSE(isWebAddress(address)) << address;
  EXPECT_FALSE((SiteLink{"file:///bin/sh", ""}.enabled()));
  EXPECT_FALSE(SpawnLauncher().openAddress("/bin/sh"));
}

// Trace: "1, 2, 3, 4" gives major 1, the second and third fields joined as "23", and rev 4. With
// only "5", the minor part and rev come out empty.
TEST(SiteLink, VersionLineFromTheFileVersion) {
  EXPECT_EQ(versionLine("1, 2, 3, 4"), "patchFiles ver. 1.23  rev. 4");
  EXPECT_EQ(versionLine("0,1,0,0"), "patchFiles ver. 0.10  rev. 0");
  EXPECT_EQ(versionLine("5"), "patchFiles ver. 5.  rev. ");
}

// Quotes group blanks and are dropped, pieces joined to a quote merge into one argument, "" yields
// an empty argument, and shell symbols stay plain words.
TEST(Launcher, ParametersSplitOnBlanksWithQuotes) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"  /s  /v ", {"/s", "/v"}},
      {"--dir \"C:\\Program Files\\x\" -q", {"--dir", "C:\\Program Files\\x", "-q"}},
      {"a\"b c\"d \"\"", {"ab cd", ""}},
      {"; rm -rf / & echo", {";", "rm", "-rf", "/", "&", "echo"}},
  };
  for (const auto& [text, args] : cases) EXPECT_EQ(splitParameters(text), args) << text;
}

TEST(Launcher, StartsAProgramWithItsArgumentsInItsFolder) {
  TempDir dir;
  // The script writes each argument followed by "|" into args.txt in its working folder, which
  // shows both the arguments and the folder.
  const std::string program = dir.write("tool.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$PWD/args.txt\"\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  SpawnLauncher launcher;
  // The shell-looking argument reaches the program as text, never a shell.
  ASSERT_TRUE(launcher.startProgram(program, {"a b", "$(touch hacked)"}, dir.path().string()));
  const std::string result = dir.file("args.txt");
  // The start does not wait for the program, so this polls up to 500 times at 10 ms for the file
  // to appear.
  for (int i = 0; i < 500 && TempDir::read(result).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(TempDir::read(result), "a b|$(touch hacked)|");
  // No "hacked" file shows the argument was never expanded by a shell.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "hacked"));

  dir.write("plain.txt", "not a program");
  // A file without execute permission, or a missing file, makes startProgram return false.
  EXPECT_FALSE(launcher.startProgram(dir.file("plain.txt"), {}, dir.path().string()));
  EXPECT_FALSE(launcher.startProgram(dir.file("missing"), {}, dir.path().string()));
}

}  // namespace
}  // namespace patchfiles
