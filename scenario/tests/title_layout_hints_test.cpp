#include "scenario/title_layout_hints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/native_path.h"
#include "core/testing/temp_dir.h"
#include "core/ux_rnf.h"
#include "scenario/tests/message_group_fixture.h"

namespace yumetsu {

namespace {

// The hint items of a layout text given in UTF-8.
std::optional<std::vector<TitleHintItem>> hintsOf(std::string_view utf8) {
  UxRnf layout;
  layout.keepUnsaved();
  layout.parse(sjis(utf8));
  return readTitleHints(layout);
}

TEST(TitleLayoutHints, ItemsAreReadInOrderWithTheActionsOfTheirLayer) {
  const std::optional<std::vector<TitleHintItem>> items = hintsOf(
      "hint.layer=3\n"
      "hint.item.0=4,最初から始める\n"
      "hint.item.1=0x10,  続きから\n"  // blanks after the comma are skipped; 0x is hexadecimal
      "hint.item.2=7\n"                // no caption
      "hint.item.4=8,after a gap\n"    // not read: item 3 is missing
      "layer.3.item.4.action=51\n"
      "layer.3.item.16.action=52\n"
      "layer.0.item.7.action=51\n");  // another layer's
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), 3u);
  EXPECT_EQ((*items)[0].number, 4);
  EXPECT_EQ((*items)[0].caption.str(), sjis("最初から始める"));
  EXPECT_EQ((*items)[0].action, kTitleChoiceAction);
  EXPECT_EQ((*items)[1].number, 16);
  EXPECT_EQ((*items)[1].caption.str(), sjis("続きから"));
  EXPECT_EQ((*items)[1].action, 52);
  EXPECT_EQ((*items)[2].number, 7);
  EXPECT_TRUE((*items)[2].caption.empty());
  EXPECT_EQ((*items)[2].action, kNoTitleAction);

  EXPECT_FALSE(hintsOf("hint.item.0=1,最初から始める\n").has_value());
}

TEST(TitleLayoutHints, TheTemplateTakesUsableNumbersOnly) {
  const std::string choices =
      "layer.0.item.1.action=51\nlayer.0.item.2.action=51\nlayer.0.item.3.action=51\n"
      "layer.0.item.299.action=51\nlayer.0.item.300.action=51\nlayer.0.item.0.action=51\n";
  struct Case {
    const char* items;  // hint items of layer 0, whose actions are in choices
    int32_t start, exit;
  } cases[] = {
      {"0=3,ゲームを終了する\nhint.item.1=1,最初から始める", 1, 3},  // by caption, not order
      {"0=299,最初から始める\nhint.item.1=2,ゲームを終了する", 299, 2},
      {"0=1,最初から始める\nhint.item.1=5,ゲームを終了する", 1, 2},    // 5 has no action 51
      {"0=0,最初から始める\nhint.item.1=1,ゲームを終了する", 1, 2},    // block 30000 is taken
      {"0=300,最初から始める\nhint.item.1=1,ゲームを終了する", 1, 2},  // 30300 is the function
      {"0=3,最初から始める\nhint.item.1=3,ゲームを終了する", 1, 2},    // one number for both
      {"0=3,最初から始める\nhint.item.1=1,続きから", 1, 2},            // no exit choice
  };
  for (const Case& c : cases) {
    const std::optional<std::vector<TitleHintItem>> items =
        hintsOf("hint.layer=0\nhint.item." + std::string(c.items) + "\n" + choices);
    ASSERT_TRUE(items.has_value()) << c.items;
    const TitleChoiceNumbers numbers = titleChoiceNumbers(*items);
    EXPECT_EQ(numbers.start, c.start) << c.items;
    EXPECT_EQ(numbers.exit, c.exit) << c.items;
  }
}

// The file new games receive numbers the two choices 1 and 2; a project without one gets the
// same, and reading the file leaves it as it was.
TEST(TitleLayoutHints, TheShippedLayoutAndAMissingOne) {
  const char* root = std::getenv("YUMETSU_SOURCE_DIR");
  const std::string shipped =
      TempDir::read(std::string(root ? root : ".") + "/data/res/init/res/c/title.rnf");
  UxRnf shippedLayout;
  shippedLayout.keepUnsaved();
  shippedLayout.parse(shipped);
  const std::optional<std::vector<TitleHintItem>> items = readTitleHints(shippedLayout);
  ASSERT_TRUE(items.has_value());
  const TitleChoiceNumbers numbers = titleChoiceNumbers(*items);
  EXPECT_EQ(numbers.start, 1);
  EXPECT_EQ(numbers.exit, 2);

  TempDir project;
  const FCString folder = *fromNativeFolder(project.path().string() + "/");
  EXPECT_EQ(titleChoiceNumbersOf(folder).start, 1);
  EXPECT_EQ(titleChoiceNumbersOf(folder).exit, 2);
  EXPECT_FALSE(std::filesystem::exists(project.path() / "game"));
  const std::string layout = sjis(
      "hint.layer=1\r\nhint.item.0=7,最初から始める\r\nhint.item.1=8,ゲームを終了する\r\n"
      "layer.1.item.7.action=51\r\nlayer.1.item.8.action=51\r\n");
  const std::string path = project.write("game/res/c/title.rnf", layout);
  EXPECT_EQ(titleChoiceNumbersOf(folder).start, 7);
  EXPECT_EQ(titleChoiceNumbersOf(folder).exit, 8);
  EXPECT_EQ(TempDir::read(path), layout);
}

}  // namespace

}  // namespace yumetsu
