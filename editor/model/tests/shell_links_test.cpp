// Links the user clicks, the about box's version line and link, and the node list window's
// rows and filter.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/testing/temp_dir.h"
#include "editor/model/about_box.h"
#include "editor/model/node_list_form.h"
#include "editor/model/open_link.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/model/tests/form_fixture.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

TEST(OpenLinkTest, OnlyWebAddressesAndHelpPagesOpen) {
  TempDir dir;
  // The help page exists on disk under the temporary help folder, so each help case refers to a
  // real file.
  dir.write("help/TUTOR/dltAnimation.html", "<html></html>");
  const FCString help = folderOf(dir.path() / "help");
  const std::string helpPage = help.str() + "TUTOR\\dltAnimation.html";
  struct Case {
    const char* text;
    LinkAction action;
    std::string opened;  // the address or help page handed to the user interface
  } cases[] = {
      {"https://example.org/page.html", LinkAction::OpenWebAddress,
       "https://example.org/page.html"},
      {"http://help/TUTOR/dltAnimation.html", LinkAction::OpenHelpPage, helpPage},
      {"HTTP://HELP/TUTOR/dltAnimation.html", LinkAction::OpenHelpPage, helpPage},
      {"http://help/../secret.html", LinkAction::Refuse, ""},
      {"http://help/TUTOR/../../secret.html", LinkAction::Refuse, ""},
      {"http://example.com", LinkAction::Refuse, ""},
      {"https://example.org/SETUP.EXE", LinkAction::Refuse, ""},
      {"http://example.org/a.Scr", LinkAction::Refuse, ""},
      {"readme.txt", LinkAction::Refuse, ""},  // a file name is not a link of ours
      {"file:///etc/passwd", LinkAction::Refuse, ""},
      {"RUN.BAT", LinkAction::Refuse, ""},
  };
  // Every case gets a fresh ScriptedUi, so what one link opens cannot carry over into the next
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedUi ui;
    EXPECT_EQ(openLink(FCString(c.text), help, ui), c.action);
    // Web addresses and help pages are merged into one list, so a single comparison shows that a
    // refused link opened nothing and an accepted one opened exactly its target.
    std::vector<std::string> opened = ui.openedAddresses;
    opened.insert(opened.end(), ui.openedHelpPages.begin(), ui.openedHelpPages.end());
    EXPECT_EQ(opened,
              c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
    // This pins which of the two lists received the target, which the merged comparison cannot
    // tell.
    EXPECT_EQ(ui.openedHelpPages.size(), c.action == LinkAction::OpenHelpPage ? 1u : 0u);
  }
}

// The file version's four numbers become "ver. A.BC  rev. D", with the second and third written
// one after the other: "2, 10, 0, 7" gives "2.100" and revision 7. Spaces and dots are accepted as
// well as commas, and missing numbers count as zero.
TEST(AboutBoxTest, VersionLine) {
  struct Case {
    const char* fileVersion;
    const char* line;
  } cases[] = {
      {"1, 0, 5, 123", "ゆめつぐ ver. 1.05  rev. 123"},
      {"1,0,5,123", "ゆめつぐ ver. 1.05  rev. 123"},
      {"2, 10, 0, 7", "ゆめつぐ ver. 2.100  rev. 7"},
      {"0.1.0", "ゆめつぐ ver. 0.10  rev. 0"},
      {"", "ゆめつぐ ver. 0.00  rev. 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileVersion);
    EXPECT_EQ(utf8(aboutVersionLine(parseFileVersion(c.fileVersion))), c.line);
  }
}

TEST(AboutBoxTest, LinkButtonOpensOnlyAWebAddress) {
  AboutBoxForm about(FileVersion{1, 0, 5, 123});
  EXPECT_EQ(utf8(about.title), "ゆめつぐ について");
  EXPECT_EQ(utf8(about.versionLine), "ゆめつぐ ver. 1.05  rev. 123");
  EXPECT_FALSE(about.description.empty());

  ScriptedUi ui;
  about.address = FCString("https://example.org/");
  about.linkLabel = FCString("GO -> https://example.org/");
  // With a non-empty address the link is enabled, and pressing it hands that address to the user
  // interface.
  EXPECT_TRUE(about.linkEnabled());
  about.openAddress(ui);
  EXPECT_EQ(ui.openedAddresses, std::vector<std::string>{"https://example.org/"});

  // An empty address disables the link.
  about.address = FCString();
  EXPECT_FALSE(about.linkEnabled());
  // A file address is not opened: the list still holds only the first address.
  about.address = FCString("file:///etc/passwd");
  about.openAddress(ui);
  EXPECT_EQ(ui.openedAddresses.size(), 1u);
}

// A root, its start scene, two scenes and commands under the first, as the node list shows
// them.
struct NodeListChart {
  UxNodeManager manager;
  // Members are initialised in declaration order, so the root exists before the scenes, and the
  // scene exists before its commands.
  UxChartNode* root = manager.createRootChart();
  UxChartNode* scene = named(root->createChild(100, 16, NODE_SCENE), "scene001");
  UxChartNode* title = named(root->createChild(100, 80, NODE_SCENE), "Title");
  UxChartNode* sound = named(scene->createChild(16, 80, NODE_COMMAND), "SCgm");
  UxChartNode* mysc = named(scene->createChild(16, 140, NODE_COMMAND), "mysc");
  UxChartNode* jp = named(scene->createChild(16, 200, NODE_COMMAND), "sc背景");

  // Sets the caption and returns the same node, so that each member can be made and named in its
  // initialiser.
  static UxChartNode* named(UxChartNode* node, const char* caption) {
    node->caption = sj(caption);
    return node;
  }
  // This order is the order in which the list shows its rows.
  std::vector<UxChartNode*> all() const { return {root, scene, title, sound, mysc, jp}; }
};

std::vector<std::string> captions(const NodeListForm& form) {
  std::vector<std::string> out;
  for (const NodeListRow& row : form.rows()) out.push_back(utf8(row.caption));
  return out;
}

TEST(NodeListFormTest, RowsShowKindAndCurrent) {
  NodeListChart chart;
  NodeListForm form;
  EXPECT_EQ(utf8(form.title()), "ノードの選択");
  form.show(FCString(), chart.all(), chart.sound);
  EXPECT_EQ(utf8(form.title()), "ノードの選択");
  ASSERT_EQ(form.rows().size(), 6u);
  std::vector<std::string> kinds;
  for (const NodeListRow& row : form.rows()) kinds.push_back(utf8(row.kind));
  // The kind column shows ROOT for the root and SCENE for a scene, and a command shows its parent
  // scene's caption.
  EXPECT_EQ(kinds, (std::vector<std::string>{"ROOT", "SCENE", "SCENE", "scene001", "scene001",
                                             "scene001"}));
  // Only the node passed as current is marked in its row.
  for (const NodeListRow& row : form.rows()) EXPECT_EQ(row.current, row.node == chart.sound);

  // An empty title keeps the default one, while a given title replaces it.
  form.show(sj("検索結果"), {chart.title}, nullptr);
  EXPECT_EQ(utf8(form.title()), "検索結果");
  EXPECT_EQ(captions(form), std::vector<std::string>{"Title"});
}

// The filter is a prefix test that ignores ASCII case, and an empty filter keeps every row.
TEST(NodeListFormTest, FilterKeepsCaptionsStartingWithTheTextInAnyCase) {
  NodeListChart chart;
  NodeListForm form;
  form.show(FCString(), chart.all(), nullptr);
  struct Case {
    const char* filter;
    std::vector<std::string> kept;
  } cases[] = {
      {"sc", {"scene001", "SCgm", "sc背景"}},
      {"SC", {"scene001", "SCgm", "sc背景"}},
      {"sc背", {"sc背景"}},
      {"t", {"Title"}},
      {"scene0011", {}},
      {"", {"ROOT", "scene001", "Title", "SCgm", "mysc", "sc背景"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    form.setFilter(sj(c.filter));
    EXPECT_EQ(captions(form), c.kept);
  }
  // A double-byte character is compared byte for byte: its trail byte 0x69 ("i") does not
  // match the trail 0x49 ("I") of another character.
  EXPECT_FALSE(captionStartsWith(FCString("\x81\x69"), FCString("\x81\x49")));
  // The ASCII letters after an identical double-byte character still match regardless of case.
  EXPECT_TRUE(captionStartsWith(FCString("\x81\x69x"), FCString("\x81\x69X")));
}

TEST(NodeListFormTest, ChoosingShowsTheNodeAndDeletedNodesLeave) {
  NodeListChart chart;
  NodeListForm form;
  std::vector<UxChartNode*> shown;
  form.showNode = [&](UxChartNode* node) { shown.push_back(node); };
  form.show(FCString(), chart.all(), chart.mysc);
  // Only "mysc" starts with "m", so the filtered list has one row, and index 0 refers to that row.
  form.setFilter(FCString("m"));
  form.choose(0);
  form.choose(5);  // no such row
  EXPECT_EQ(shown, std::vector<UxChartNode*>{chart.mysc});

  // Forgetting the current node removes its row and clears the current node.
  form.forget(chart.mysc);
  EXPECT_TRUE(form.rows().empty());
  EXPECT_EQ(form.current(), nullptr);
  form.setFilter(FCString());
  // Clearing the filter shows the five nodes that remain.
  EXPECT_EQ(form.rows().size(), 5u);
}

}  // namespace

}  // namespace yumetsu
