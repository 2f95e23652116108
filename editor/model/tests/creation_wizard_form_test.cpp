// The new-project wizard: its pages and buttons, the name checks of page 1, the path checks of
// page 3 (room, name length, an existing project) and the summary.

#include <gtest/gtest.h>

#include "core/message_catalog.h"
#include "core/testing/temp_dir.h"
#include "editor/model/creation_wizard_form.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/model/tests/form_fixture.h"
#include "production/project_name_rules.h"

namespace yumetsu {

namespace {

std::string message(int number, std::string_view insert) {
  return composeMessage(0, number, insert).text.str();
}

// A wizard without an open project, driven to page 2 with name.
struct WizardAtFolderPage {
  ScriptedUi prompter;
  CreationWizardForm wizard{prompter};
  explicit WizardAtFolderPage(const FCString& name) {
    wizard.name = name;
    wizard.next();
  }
};

TEST(CreationWizardForm, PagesAndButtons) {
  ScriptedUi prompter;
  CreationWizardForm fresh(prompter);
  fresh.load(OpenProject{});
  EXPECT_EQ(fresh.page(), WizardPage::Name);
  EXPECT_EQ(fresh.name.str(), cp932("新規プロジェクト"));
  EXPECT_EQ(fresh.pageTitle().str(), cp932("プロジェクト名の入力"));
  EXPECT_EQ(fresh.explanationNumber(), 103);
  fresh.back();  // page 0 was not shown: back cancels
  EXPECT_EQ(fresh.state(), WizardState::Cancelled);

  // An unmodified open project shows no save page but gives the defaults.
  CreationWizardForm unmodified(prompter);
  unmodified.load(OpenProject{FCString("old"), FCString("/work/old/"), false});
  EXPECT_EQ(unmodified.page(), WizardPage::Name);
  EXPECT_EQ(unmodified.name.str(), "old");
  EXPECT_EQ(unmodified.folder.str(), "/work/old/");

  CreationWizardForm modified(prompter);
  modified.load(OpenProject{FCString("old"), FCString("/work/old/"), true});
  int saves = 0;
  bool saveSucceeds = false;
  modified.saveCurrent = [&] {
    ++saves;
    return saveSucceeds;
  };
  EXPECT_EQ(modified.page(), WizardPage::SaveCurrent);
  EXPECT_EQ(modified.explanationNumber(), 102);
  modified.saveFirst = true;
  modified.next();  // the save fails: the wizard stays
  EXPECT_EQ(modified.page(), WizardPage::SaveCurrent);
  saveSucceeds = true;
  modified.next();
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(modified.page(), WizardPage::Name);
  modified.next();
  EXPECT_EQ(modified.page(), WizardPage::Folder);
  modified.back();
  modified.back();
  EXPECT_EQ(modified.page(), WizardPage::SaveCurrent);
  modified.back();
  EXPECT_EQ(modified.state(), WizardState::Cancelled);
  EXPECT_TRUE(prompter.asked().empty());
}

TEST(CreationWizardForm, EveryForbiddenCharacterIsRefused) {
  for (const char* forbidden :
       {"\\", "/", ":", "*", "?", "\"", "<", ">", "|", "+", ",", ";", "=", "[", "]"}) {
    ScriptedUi prompter{kAnswerOk};
    CreationWizardForm wizard(prompter);
    wizard.load(OpenProject{});
    wizard.name = FCString(std::string_view(std::string("a") + forbidden + "b"));
    wizard.next();
    EXPECT_EQ(wizard.page(), WizardPage::Name) << forbidden;
    ASSERT_EQ(prompter.asked().size(), 1u) << forbidden;
    EXPECT_EQ(prompter.asked()[0].text, message(98, wizard.name.view())) << forbidden;
  }
}

TEST(CreationWizardForm, EmptyNamesAndTemplates) {
  ScriptedUi prompter;
  CreationWizardForm wizard(prompter);
  wizard.load(OpenProject{});
  wizard.name.clear();
  wizard.next();
  EXPECT_EQ(wizard.page(), WizardPage::Name);
  EXPECT_EQ(wizard.complaint().str(), cp932("プロジェクト名を入力して下さい。"));
  EXPECT_TRUE(wizard.beeped());

  // With a template an empty name becomes its title, which is checked like a typed name.
  wizard.useTemplate = true;
  wizard.chooseTemplate(TemplateChoice{sj("体験版"), 0});
  EXPECT_TRUE(wizard.nameEditable());
  wizard.next();
  EXPECT_EQ(wizard.page(), WizardPage::Folder);
  EXPECT_EQ(wizard.projectName().str(), cp932("体験版"));
  EXPECT_FALSE(wizard.beeped());

  // A protecting template fixes the name to its title and says so.
  wizard.back();
  wizard.name = "mine";
  wizard.chooseTemplate(TemplateChoice{FCString("Fixed"), 0x101});
  EXPECT_EQ(wizard.name.str(), "Fixed");
  EXPECT_FALSE(wizard.nameEditable());
  EXPECT_EQ(
      wizard.complaint().str(),
      cp932(
          "このプロジェクトは、プロジェクト名が保護されているため、名称を変更することが出来ません。"
          "完成したゲームのプロジェクトは一般に保護されています。"));
  wizard.name = "typed anyway";
  wizard.next();
  EXPECT_EQ(wizard.projectName().str(), "Fixed");

  // A title that cannot name a file is refused like a typed name.
  wizard.back();
  wizard.chooseTemplate(TemplateChoice{FCString("a:b"), 1});
  prompter.script({kAnswerOk});
  wizard.next();
  EXPECT_EQ(wizard.page(), WizardPage::Name);
  EXPECT_EQ(prompter.asked().back().text, message(98, "a:b"));
}

TEST(CreationWizardForm, PageThreeArithmetic) {
  // C:\p\ (5 bytes) and abc: room 209, node names up to 237 bytes, no question.
  WizardAtFolderPage at(FCString("abc"));
  at.wizard.folder = "C:\\p";
  at.wizard.next();
  ASSERT_EQ(at.wizard.page(), WizardPage::Confirm);
  EXPECT_TRUE(at.prompter.asked().empty());
  EXPECT_EQ(at.wizard.projectFolder().str(), "C:\\p\\");
  EXPECT_EQ(
      at.wizard.summary().str(),
      cp932(
          "プロジェクト作成の準備が整いました。\n■プロジェクト名\n　　⊆0x0000E0⊇abc⊆-1⊇\n■テンプレートの利用なし"
          "\n■プロジェクトの場所\n　　⊆0x0000E0⊇C:\\p\\⊆-1⊇\n■ノード名の最大文字数：⊆0x0000E0⊇237⊆-1⊇文字"
          "⊆0x808080⊇（これより長いノード名は付けられません）⊆-1⊇\n\nこのフォルダを作成して、新規プロジェクトを作成"
          "しても良い場合は⊆0x0000E0⊇次へ >>⊆-1⊇を押して下さい。\nフォルダの指定をやり直す場合は、⊆0x0000E0⊇<< 前へ"
          "⊆-1⊇を押して下さい。\nプロジェクトの作成を中止する場合は、⊆0x0000E0⊇中止⊆-1⊇を押して下さい。"));
  EXPECT_EQ((PathBudget{5, 3}.room()), 209);
  EXPECT_FALSE(at.wizard.commit());  // not confirmed yet
  at.wizard.next();
  EXPECT_EQ(at.wizard.state(), WizardState::Confirmed);
  const FormResult<NewProjectPlan> plan = at.wizard.commit();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan.values().name.str(), "abc");
  EXPECT_EQ(plan.values().folder.str(), "C:\\p\\");
  EXPECT_FALSE(plan.values().templateChoice);
}

TEST(CreationWizardForm, LengthQuestions) {
  struct Case {
    int nameBytes;
    int folderBytes;  // with its trailing "\"
    std::optional<int> question;
    int32_t insert;
  };
  const Case cases[] = {
      {40, 10, std::nullopt, 0},
      {41, 10, 118, 41},
      {3, 167, 119, 47},          // room exactly 47
      {3, 166, std::nullopt, 0},  // room 48
  };
  for (const Case& c : cases) {
    for (int answer : {kAnswerNo, kAnswerYes}) {
      WizardAtFolderPage at(
          FCString(std::string_view(std::string(static_cast<size_t>(c.nameBytes), 'n'))));
      ASSERT_EQ(at.wizard.page(), WizardPage::Folder);
      at.wizard.folder = FCString(
          std::string_view("C:\\" + std::string(static_cast<size_t>(c.folderBytes - 4), 'f')));
      if (c.question) at.prompter.script({answer});
      at.wizard.next();
      if (!c.question) {
        EXPECT_TRUE(at.prompter.asked().empty()) << c.nameBytes << "/" << c.folderBytes;
        EXPECT_EQ(at.wizard.page(), WizardPage::Confirm);
        continue;
      }
      ASSERT_EQ(at.prompter.asked().size(), 1u) << c.nameBytes << "/" << c.folderBytes;
      EXPECT_EQ(at.prompter.asked()[0].text, message(*c.question, std::to_string(c.insert)));
      EXPECT_EQ(at.prompter.asked()[0].buttons, PromptButtons::YesNo);
      EXPECT_EQ(at.wizard.page(), answer == kAnswerYes ? WizardPage::Confirm : WizardPage::Folder);
    }
  }
}

TEST(CreationWizardForm, NoRoomAndEmptyFolders) {
  WizardAtFolderPage at(FCString("abc"));
  at.wizard.next();  // no folder given
  EXPECT_EQ(at.wizard.complaint().str(), cp932("プロジェクトフォルダを入力して下さい。"));
  EXPECT_TRUE(at.wizard.beeped());
  // F + L + 43 = 260: no room at all; the path needed is reported and nothing asked.
  at.wizard.folder = FCString(std::string_view("C:\\" + std::string(210, 'f')));
  at.prompter.script({kAnswerOk});
  at.wizard.next();
  EXPECT_EQ(at.wizard.page(), WizardPage::Folder);
  ASSERT_EQ(at.prompter.asked().size(), 1u);
  EXPECT_EQ(at.prompter.asked()[0].text, message(120, "260"));
}

TEST(CreationWizardForm, NamedFolderAndExistingProjects) {
  WizardAtFolderPage named(FCString("game1"));
  named.wizard.folder = "C:\\work";
  named.wizard.namedFolder = true;
  named.wizard.next();
  ASSERT_EQ(named.wizard.page(), WizardPage::Confirm);
  EXPECT_EQ(named.wizard.projectFolder().str(), "C:\\work\\game1\\");
  EXPECT_EQ(named.wizard.projectFolder().str() + "game1.rpj", "C:\\work\\game1\\game1.rpj");

  // A folder holding the same project, or any other, is refused with the file's path.
  for (const char* existing : {"game1.rpj", "other.rpj"}) {
    TempDir dir;
    dir.write(existing, "2JPR");
    WizardAtFolderPage at(FCString("game1"));
    at.wizard.folder = folderOf(dir.path());
    at.prompter.script({kAnswerOk});
    at.wizard.next();
    EXPECT_EQ(at.wizard.page(), WizardPage::Folder) << existing;
    ASSERT_EQ(at.prompter.asked().size(), 1u);
    EXPECT_EQ(at.prompter.asked()[0].text, message(121, folderOf(dir.path()).str() + existing));
  }
}

}  // namespace

}  // namespace yumetsu
