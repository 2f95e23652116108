// The scene node dialog: creating a scene node and editing a scene node's properties, with the
// refusals of OK.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/model/scene_node_form.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/model/tests/form_fixture.h"
#include "scenario/caption_index.h"
#include "scenario/chart_edit_context.h"
#include "scenario/project_session.h"
#include "scenario/tests/recording_view.h"
#include "scenario/tests/tiny_chart.h"

namespace yumetsu {

namespace {

// An open, unnamed project whose messages go to a scripted UiServices.
struct SceneFormBench {
  ScriptedUi ui;
  ProjectSession session{ui};
  RecordingView view;
  ChartEditContext context{session, ui, view};

  SceneFormBench() { session.startEmpty(); }
  UxNodeManager& nodes() { return session.nodes(); }
  UxChartNode& root() { return *session.nodes().root(); }
  std::string lastPrompt() const { return ui.asked().empty() ? "" : utf8(ui.asked().back().text); }
};

// A window that presses OK after each of the given edits in turn (the form is shown again
// after a refused OK) and cancels when they run out. It keeps the form as first shown.
struct ScriptedSceneWindow {
  std::vector<std::function<void(SceneNodeForm&)>> edits;
  std::optional<SceneNodeForm> opened;
  int oks = 0;

  FormWindow<SceneNodeForm> window() {
    return [this](SceneNodeForm& form) {
      if (!opened) opened.emplace(form);
      if (oks == static_cast<int>(edits.size())) return false;
      edits[oks++](form);
      return true;
    };
  }
};

std::function<void(SceneNodeForm&)> named(const char* name, bool link = false) {
  return [=](SceneNodeForm& form) {
    form.name = FCString(toCp932(name));
    form.linkNode = link;
  };
}

TEST(SceneNodeForm, CreatingRefusesDuplicateScenesButNotCommandNames) {
  SceneFormBench f;
  f.ui.acceptInformation(true);
  TinyChart c(f.nodes(), "W=13/cap=雨");
  f.view.showChart(&f.root());
  ScriptedSceneWindow dialog;
  dialog.edits = {named(""), named("場面"), named("夜/朝"), named("雨")};
  UxChartNode* made =
      f.context.captions().find(f.nodes(), FCString(toCp932("場面")), CaptionIndex::Kinds::Scenes);
  ASSERT_NE(made, nullptr);
  UxChartNode* scene = createSceneNode(f.context, FCPoint(300, 400), f.ui, dialog.window());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(dialog.oks, 4);
  EXPECT_EQ(utf8(dialog.opened->windowTitle), "ノードの新規作成");
  ASSERT_EQ(f.ui.asked().size(), 2u);  // the empty name says nothing
  EXPECT_EQ(
      utf8(f.ui.asked()[0].text),
      "すでに利用されている名称です\n⊆B⊇場面⊆N⊇\n⊆0xD00000⊇ノード名を変更するか、リンクノードにして⊆-1⊇ください。");
  EXPECT_TRUE(utf8(f.ui.asked()[1].text).starts_with("シーン名に使えない文字が含まれています。"));
  EXPECT_EQ(utf8(scene->caption), "雨");
  EXPECT_EQ(scene->parent, &f.root());
  EXPECT_EQ(scene->rect.left, 300);
  EXPECT_FALSE(scene->has(kNodeMultiLink));
  EXPECT_TRUE(f.session.modified());
  // The new scene is in the index at once; the command of the same caption comes first in the
  // tree.
  EXPECT_EQ(
      f.context.captions().find(f.nodes(), FCString(toCp932("雨")), CaptionIndex::Kinds::Scenes),
      scene);
  EXPECT_EQ(f.context.findNodeByCaption(FCString(toCp932("雨"))), &c["W"]);
}

TEST(SceneNodeForm, CommitGivesTheComplaintOrTheValues) {
  SceneFormBench f;
  TinyChart c(f.nodes(), "S=start A=scene S>A", TinyChart::Kind::Scenes);
  SceneNodeForm form(f.context, f.ui);
  form.load(nullptr);
  const FormResult<SceneNodeValues> empty = form.commit();
  ASSERT_FALSE(empty);
  EXPECT_TRUE(empty.complaint().text.empty());
  form.name = c["A"].caption;
  f.ui.script({kAnswerOk});
  const FormResult<SceneNodeValues> taken = form.commit();
  ASSERT_FALSE(taken);
  EXPECT_EQ(taken.complaint().place, ComplaintPlace::MessageBox);
  EXPECT_EQ(taken.complaint().text.str(), f.ui.asked().back().text);
  form.name = "fresh";
  form.explanation = "a\r\nb";
  form.singleOutput = false;
  const FormResult<SceneNodeValues> fresh = form.commit();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh.values().caption, "fresh");
  EXPECT_EQ(fresh.values().explanation, "a\nb");
  EXPECT_TRUE(fresh.values().multiLink);
  EXPECT_FALSE(fresh.values().linkNode);
}

TEST(SceneNodeForm, ALinkNeedsAnExistingNodeName) {
  SceneFormBench f;
  f.ui.acceptInformation(true);
  TinyChart c(f.nodes(), "W=13/cap=雨");
  f.view.showChart(&f.root());
  ScriptedSceneWindow dialog;
  dialog.edits = {named("霧", true), named("場面", true)};
  UxChartNode* link = createSceneNode(f.context, FCPoint(0, 0), f.ui, dialog.window());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(
      f.lastPrompt(),
      "リンク元ノードが見つかりません。\n⊆B⊇霧⊆N⊇\nリンクノードは⊆0xD00000⊇すでに作られているノードと同じ名称⊆-1⊇でなければなりません。");
  EXPECT_TRUE(link->has(kNodeLink));
  // A link may be named like a command, and a link scene does not make its source's name a
  // duplicate.
  ScriptedSceneWindow commandLink;
  commandLink.edits = {named("雨", true)};
  EXPECT_NE(createSceneNode(f.context, FCPoint(0, 0), f.ui, commandLink.window()), nullptr);
  ScriptedSceneWindow again;
  again.edits = {named("場面")};
  EXPECT_TRUE(editSceneNode(f.context, c.chart(), f.ui, again.window()));
  EXPECT_EQ(again.oks, 1);
}

TEST(SceneNodeForm, PropertiesStoreTheValuesAndApplyTheInvalidBox) {
  SceneFormBench f;
  TinyChart c(f.nodes(), "S=start A=scene B=scene S>A>B", TinyChart::Kind::Scenes);
  ScriptedSceneWindow dialog;
  dialog.edits = {[](SceneNodeForm& form) {
    form.titleNode = true;
    form.explanation = FCString("one\r\ntwo");
    form.singleOutput = false;
    form.invalid = true;
  }};
  int rewritten = 0;
  f.context.hooks.rewriteScene = [&](UxChartNode&) { ++rewritten; };
  ASSERT_TRUE(editSceneNode(f.context, c["A"], f.ui, dialog.window()));
  EXPECT_EQ(utf8(dialog.opened->windowTitle), "ノードのプロパティ");
  EXPECT_EQ(dialog.opened->nodeId, c["A"].nodeId);
  EXPECT_TRUE(dialog.opened->singleOutput);
  EXPECT_EQ(c["A"].caption, "title");
  EXPECT_EQ(c["A"].explain, "one\ntwo");
  EXPECT_TRUE(c["A"].has(kNodeMultiLink));
  EXPECT_TRUE(c["A"].has(kNodeInvalid));
  EXPECT_EQ(c["A"].bypassName, "B");
  EXPECT_EQ(rewritten, 1);
  // Renaming a scene to its own name is no duplicate; the title box shows.
  ScriptedSceneWindow same;
  same.edits = {[](SceneNodeForm& form) { form.invalid = false; }};
  ASSERT_TRUE(editSceneNode(f.context, c["A"], f.ui, same.window()));
  EXPECT_TRUE(same.opened->titleNode);
  EXPECT_TRUE(same.opened->invalid);
  EXPECT_FALSE(c["A"].has(kNodeInvalid));
  EXPECT_TRUE(c["A"].bypassName.empty());
  EXPECT_EQ(rewritten, 2);
  // Cancelling stores nothing.
  ScriptedSceneWindow cancelled;
  EXPECT_FALSE(editSceneNode(f.context, c["A"], f.ui, cancelled.window()));
  EXPECT_EQ(c["A"].caption, "title");
}

}  // namespace

}  // namespace yumetsu
