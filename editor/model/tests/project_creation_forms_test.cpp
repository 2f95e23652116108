// Creating a project from the forms: the confirmed wizard's project, and the short creation
// dialog repeated until a project is made or it is cancelled.

#include <gtest/gtest.h>

#include "core/progress.h"
#include "editor/model/creation_wizard_form.h"
#include "editor/model/short_creation_form.h"
#include "editor/model/testing/scripted_ui.h"
#include "production/project_creation.h"
#include "production/tests/production_fixture.h"
#include "registry/ux_resource_registry.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

// Services start with MissingFolder::Ask and no template expansion; the tests change these fields
// on the instance they use.
struct Creation {
  FakeInstallation installation;
  TempDir work;
  ScriptedUi prompter;
  SilentProgress progress;
  ProjectSession session{prompter};
  CreationServices services{prompter, progress, installation.dataFolder(), MissingFolder::Ask, {}};
};

// The short creation dialog's controls as the window showed or set them.
struct Controls {
  // Controls holds the folder and name texts and the named-folder box as the window showed them,
  // or as the window sets them for the next try.
  FCString folder;
  FCString name;
  bool namedFolder = false;
};

TEST(CreationWizardForm, CreatesTheConfirmedProject) {
  Creation c;
  CreationWizardForm wizard(c.prompter);
  // A wizard that has not reached Confirmed creates nothing and reports Cancelled.
  EXPECT_EQ(createFromWizard(wizard, c.session, c.services), WizardResult::Cancelled);
  wizard.name = "w";
  wizard.next();
  wizard.folder = folderOf(c.work.path());
  wizard.namedFolder = true;
  wizard.next();
  wizard.next();
  ASSERT_EQ(wizard.state(), WizardState::Confirmed);
  // Create makes the missing "w" subfolder without asking a question.
  c.services.missingFolder = MissingFolder::Create;
  EXPECT_EQ(createFromWizard(wizard, c.session, c.services),
            WizardResult::CreatedWithoutTemplate);
  // With namedFolder set, the project goes into a subfolder named after the project: work/w/w.rpj.
  EXPECT_TRUE(std::filesystem::is_regular_file(c.work.path() / "w" / "w.rpj"));

  // With a template chosen the template is expanded instead; a failed expansion is a failure.
  Creation t;
  CreationWizardForm fromTemplate(t.prompter);
  fromTemplate.useTemplate = true;
  fromTemplate.chooseTemplate(TemplateChoice{FCString("tpl"), 0});
  fromTemplate.name.clear();
  fromTemplate.next();
  fromTemplate.folder = folderOf(t.work.path());
  fromTemplate.next();
  fromTemplate.next();
  int expansions = 0;
  // The comma expression counts the call and then returns false, so the expansion fails.
  t.services.expandTemplate = [&](const TemplateChoice&, const FCString&) {
    return ++expansions, false;
  };
  EXPECT_EQ(createFromWizard(fromTemplate, t.session, t.services),
            WizardResult::Failed);
  // The expansion is tried once, and no project file is written after it fails.
  EXPECT_EQ(expansions, 1);
  EXPECT_FALSE(std::filesystem::exists(t.work.path() / "tpl.rpj"));
}

TEST(ShortCreationForm, RepeatsUntilMadeOrCancelled) {
  EXPECT_NE(utf8(ShortCreationForm::help(ShortCreationField::Folder)).find("フルパス"),
            std::string::npos);
  EXPECT_NE(
      utf8(ShortCreationForm::help(ShortCreationField::Name)).find("プロジェクト名を設定します。"),
      std::string::npos);

  Creation c;
  c.services.missingFolder = MissingFolder::Create;
  const FCString parent = folderOf(c.work.path());
  std::vector<Controls> shown;
  std::vector<Controls> answers = {{parent, FCString("bad|name"), true},
                                   {parent, FCString("good"), true}};
  size_t next = 0;
  // Records what the window was shown, then fills in the next scripted answer; once the answers
  // run out it returns false, as a cancel.
  FormWindow<ShortCreationForm> window = [&](ShortCreationForm& form) {
    shown.push_back({form.folder, form.name, form.namedFolder});
    if (next == answers.size()) return false;
    form.folder = answers[next].folder;
    form.name = answers[next].name;
    form.namedFolder = answers[next].namedFolder;
    ++next;
    return true;
  };
  // The "|" in the first name brings one message answered OK, and then the form is shown again
  // with what was typed.
  c.prompter.script({kAnswerOk});  // the forbidden name's message
  EXPECT_TRUE(runShortCreation(c.session, c.services, c.prompter, window, false));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].name.str(), "bad|name");  // shown again as it was
  // The second answer, "good", creates work/good/good.rpj, and the run returns true.
  EXPECT_TRUE(std::filesystem::is_regular_file(c.work.path() / "good" / "good.rpj"));

  // One shot: a refused form ends the dialog; cancel ends it too.
  Creation once;
  answers = {{folderOf(once.work.path()), FCString(), false}};
  next = 0;
  once.prompter.script({kAnswerOk});
  // With the last argument true, the refused empty name ends the dialog after its message and the
  // run returns false.
  EXPECT_FALSE(
      runShortCreation(once.session, once.services, once.prompter, window, true));
  EXPECT_EQ(utf8(FCString(once.prompter.asked().back().text)), "プロジェクト名を入力して下さい。");
  // With no answers the window cancels on its first showing, so the run returns false.
  answers.clear();
  next = 0;
  EXPECT_FALSE(
      runShortCreation(once.session, once.services, once.prompter, window, false));
}

TEST(ShortCreationForm, CommitNamesTheProjectFolder) {
  ScriptedUi ui{kAnswerOk};
  ShortCreationForm form(ui);
  form.folder = "C:\\work";
  form.name = "game";
  // The folder gets a trailing backslash; with namedFolder the name and another backslash are
  // added, so "C:\work" becomes "C:\work\game\".
  EXPECT_EQ(form.commit().values().folder.str(), "C:\\work\\");
  form.namedFolder = true;
  EXPECT_EQ(form.commit().values().folder.str(), "C:\\work\\game\\");
  form.folder.clear();
  const FormResult<ShortCreationPlan> refused = form.commit();
  ASSERT_FALSE(refused);
  // An empty folder is refused with a message box complaint, and commit asks it itself, using the
  // single scripted OK.
  EXPECT_EQ(refused.complaint().place, ComplaintPlace::MessageBox);
  EXPECT_EQ(utf8(refused.complaint().text), "プロジェクトフォルダを入力して下さい。");
  EXPECT_EQ(ui.asked().size(), 1u);
}

}  // namespace

}  // namespace yumetsu
