// The site button, the version line, and the arguments of a program line.
#include <gtest/gtest.h>

#include "patchfiles/program_parameters.h"
#include "patchfiles/site_link.h"
#include "patchfiles/tests/fakes.h"

namespace patchfiles {
namespace {

using patchfiles_testing::sjis;

// The fallback address applies only when the script gives neither an address nor a label. A label
// without an address leaves the button disabled.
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
  EXPECT_EQ(
      onlyAddress.questionText().str(),
      sjis(
          "次のファイルを開こうとしています。実行しますか？\n\nhttp://game.example/\n\n"
          "URLの場合は、そのサイトがブラウザで表示され、実行ファイルの場合は、そのファイルが実行されます。\n"
          "信頼できるURLや実行ファイル以外は開かないで下さい。"));
}

// Only web addresses enable the button. A file URL, a bare program name or an address with a blank
// keeps it disabled.
TEST(SiteLink, OnlyWebAddressesOpen) {
  EXPECT_TRUE((SiteLink{"HTTPS://a.example/x?y=1", ""}.enabled()));
  for (const char* address : {"file:///bin/sh", "setup.exe", "http://a b"})
    EXPECT_FALSE((SiteLink{address, ""}.enabled())) << address;
}

// The second and third fields join into the two minor digits. Missing fields leave their parts
// empty.
TEST(SiteLink, VersionLineFromTheFileVersion) {
  EXPECT_EQ(versionLine("1, 2, 3, 4"), "patchFiles ver. 1.23  rev. 4");
  EXPECT_EQ(versionLine("0,1,0,0"), "patchFiles ver. 0.10  rev. 0");
  EXPECT_EQ(versionLine("5"), "patchFiles ver. 5.  rev. ");
}

// Quotes group blanks and are removed, adjacent quoted pieces merge, "" gives an empty argument,
// and shell symbols come through as plain words.
TEST(ProgramParameters, SplitOnBlanksWithQuotes) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"  /s  /v ", {"/s", "/v"}},
      {"--dir \"C:\\Program Files\\x\" -q", {"--dir", "C:\\Program Files\\x", "-q"}},
      {"a\"b c\"d \"\"", {"ab cd", ""}},
      {"; rm -rf / & echo", {";", "rm", "-rf", "/", "&", "echo"}},
  };
  for (const auto& [text, args] : cases) EXPECT_EQ(splitParameters(text), args) << text;
}

}  // namespace
}  // namespace patchfiles
