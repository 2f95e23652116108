// The message box's links: what clicking a web address or a help address opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/testing/temp_dir.h"
#include "media/message_dialog_links.h"

namespace yumetsu {

namespace {

// Resolves the same address table through the links header alone: each address must yield its
// expected action, and each accepted one its exact target.
TEST(MessageLinks, LinksOpenWebAddressesAndHelpPagesOnly) {
  TempDir dir;
  dir.write("help/GLOSSARY/expl.screen.html", "<html></html>");
  // Following "outside" leaves the help folder although the address text holds no "..", so this
  // case is refused only when the link itself is resolved.
  std::filesystem::create_symlink("/etc", dir.path() / "help" / "outside");
  const FCString help(std::string_view((dir.path() / "help").string()));
  const std::string helpPath = help.str();
  struct Case {
    const char* address;
    LinkAction action;
    std::string target;  // expected target when not refused
  };
  // Help pages join the folder with backslashes and lose "#top"; web pages keep the address as
  // given; every other case ends in Refuse.
  const Case cases[] = {
      {"http://help/GLOSSARY/expl.screen.html", LinkAction::OpenHelpPage,
       helpPath + "\\GLOSSARY\\expl.screen.html"},
      {"HTTP://Help/TUTOR/dltAnimation.html#top", LinkAction::OpenHelpPage,
       helpPath + "\\TUTOR\\dltAnimation.html"},
      {"https://example.org/manual/index.html", LinkAction::OpenWebAddress,
       "https://example.org/manual/index.html"},
      {"http://help/../secret.html", LinkAction::Refuse, ""},
      {"http://help/GLOSSARY/../../../etc/passwd.html", LinkAction::Refuse, ""},
      {"http://help/GLOSSARY\\..\\..\\x.html", LinkAction::Refuse, ""},
      {"http://help/outside/passwd.html", LinkAction::Refuse, ""},  // a link out of the folder
      {"http://help/", LinkAction::Refuse, ""},
      {"http://help", LinkAction::Refuse, ""},
      {"http://example.com", LinkAction::Refuse, ""},  // ".com" like a program
      {"http://example.org/setup.EXE", LinkAction::Refuse, ""},
      {"file:///etc/passwd", LinkAction::Refuse, ""},
      {"ftp://example.org/a.txt", LinkAction::Refuse, ""},
      {"javascript:alert(1)", LinkAction::Refuse, ""},
  };
  // The target is compared only when the expected action is not Refuse, so refused cases check the
  // action alone.
  for (const Case& c : cases) {
    const LinkTarget t = resolveMessageLink(FCString(c.address), help);
    EXPECT_EQ(t.action, c.action) << c.address;
    if (c.action != LinkAction::Refuse) {
      EXPECT_EQ(t.target.str(), c.target) << c.address;
    }
  }
}

}  // namespace

}  // namespace yumetsu
