// Creating projects: without a template (tree, registries, saved project), from a template
// (the expanded project moved, opened and configured), require-project and the new-project
// command.

#include <gtest/gtest.h>

#include "core/message_catalog.h"
#include "core/progress.h"
#include "core/testing/scripted_prompter.h"
#include "production/new_project_command.h"
#include "production/project_creation.h"
#include "production/require_project.h"
#include "production/tests/production_fixture.h"
#include "registry/ux_resource_registry.h"
#include "scenario/project_file.h"
#include "scenario/project_reader.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

// Members are ordered so that installation is built before services reads its data folder. The
// services start with MissingFolder::Ask and no template expander.
struct Creation {
  FakeInstallation installation;
  TempDir work;
  ScriptedPrompter prompter;
  SilentProgress progress;
  ProjectSession session{prompter};
  CreationServices services{prompter, progress, installation.dataFolder(), MissingFolder::Ask, {}};
};

TEST(ProjectCreation, WithoutTemplate) {
  Creation c;
  const FCString folder = folderOf(c.work.path() / "game1");
  // Create makes the missing "game1" folder without a question, which is why no prompt is expected
  // below.
  c.services.missingFolder = MissingFolder::Create;
  const CreationResult result =
      createProject(c.session, folder, FCString("game1"), c.services);
  ASSERT_TRUE(result);
  // The project file is the name plus ".rpj" inside the given folder.
  EXPECT_EQ(result.projectFile.str(), folder.str() + "game1.rpj");
  EXPECT_EQ(c.session.settings().name.str(), "game1");
  EXPECT_EQ(c.session.settings().folder.str(), folder.str());
  // Creation saves the project, so the session is left unmodified.
  EXPECT_FALSE(c.session.modified());

  // The saved file is the fresh chart: the root and its start scene.
  std::optional<ProjectContent> saved = readProjectFile(result.projectFile, c.prompter);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->settings->fileName.str(), "game1.rpj");
  // Two nodes: the root and its start scene.
  EXPECT_EQ(saved->nodes->size(), 2u);
  // The registries were loaded, their default files written.
  EXPECT_TRUE(std::filesystem::is_regular_file(c.work.path() / "game1" / "project" / "settings" /
                                               "def.characters.txt"));
  // The copied layouter shows that the tree was made from the installation's init files.
  EXPECT_TRUE(
      std::filesystem::is_regular_file(c.work.path() / "game1" / "game" / "rld" / "layouter.rld"));
  EXPECT_TRUE(c.prompter.asked().empty());
}

TEST(ProjectCreation, FailuresLeaveNoProject) {
  Creation c;
  // Any .rpj file in the folder counts as an existing project, whatever its name.
  c.work.write("taken/other.rpj", "2JPR");
  // The one OK acknowledges the refusal message; no other box is expected.
  c.prompter.script({kAnswerOk});
  const FCString taken = folderOf(c.work.path() / "taken");
  EXPECT_FALSE(createProject(c.session, taken, FCString("mine"), c.services));
  ASSERT_EQ(c.prompter.asked().size(), 1u);
  // Message 121 of group 0 names the project file that was found.
  EXPECT_EQ(c.prompter.asked()[0].text,
            composeMessage(0, 121, taken.str() + "other.rpj").text.str());
  EXPECT_TRUE(c.session.settings().name.empty());
  // The taken folder still holds only its own file, and the session stays nameless.
  EXPECT_EQ(treeOf(c.work.path() / "taken"), (std::set<std::string>{"other.rpj"}));

  // A missing folder the user does not want made.
  c.prompter.script({kAnswerNo});
  EXPECT_FALSE(createProject(c.session, folderOf(c.work.path() / "new"),
                             FCString("x"), c.services));
  EXPECT_TRUE(c.session.settings().name.empty());
  EXPECT_FALSE(std::filesystem::exists(c.work.path() / "new"));
}

TEST(ProjectCreation, FromTemplate) {
  Creation c;
  // The template's archive brings a project of another name and folder, and a configuration
  // with a start entry.
  FCString expandedFrom;
  // The expander writes a project file of another name and location, plus a configuration with an
  // entry key and a foreign section. These let the checks below see what createFromTemplate
  // renames, relocates and rewrites.
  c.services.expandTemplate = [&](const TemplateChoice& choice, const FCString& folder) {
    expandedFrom = choice.title;
    LoomerProject settings;
    settings.setLocation(FCString("C:\\elsewhere\\"), FCString("tpl"));
    UxNodeManager nodes;
    nodes.createRootChart();
    writeProjectFile(FCString(folder.str() + "tpl.rpj"), settings, nodes, c.prompter);
    c.work.write("made/game/yumerun.configuration",
                 "[exec]\r\nentry=scene1\r\n[mine]\r\nkeep=1\r\n");
    return true;
  };
  std::filesystem::create_directories(c.work.path() / "made");
  const FCString folder = folderOf(c.work.path() / "made");
  const CreationResult result =
      createFromTemplate(c.session, TemplateChoice{FCString("sample"), 0}, folder,
                         FCString("mine"), c.services);
  ASSERT_TRUE(result);
  EXPECT_EQ(expandedFrom.str(), "sample");
  // The template's own project file is gone; the project now lives as mine.rpj with the session's
  // name and folder.
  EXPECT_EQ(treeOf(c.work.path() / "made").count("tpl.rpj"), 0u);
  EXPECT_EQ(c.session.settings().name.str(), "mine");
  EXPECT_EQ(c.session.settings().folder.str(), folder.str());
  std::optional<ProjectContent> saved =
      readProjectFile(FCString(folder.str() + "mine.rpj"), c.prompter);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->settings->name.str(), "mine");
  const std::string configuration = TempDir::read(c.work.file("made/game/yumerun.configuration"));
  // With no entry given, the entry key is dropped, the foreign section survives byte for byte, and
  // CLASS is set to the new project's name.
  EXPECT_EQ(configuration.find("entry="), std::string::npos);
  EXPECT_NE(configuration.find("[mine]\r\nkeep=1\r\n"), std::string::npos);
  EXPECT_NE(configuration.find("CLASS=mine\r\n"), std::string::npos);

  // Without a template expander nothing is made.
  Creation none;
  // The fresh fixture's expandTemplate is empty, so creation fails.
  EXPECT_FALSE(createFromTemplate(none.session,
                                  TemplateChoice{FCString("sample"), 0}, folderOf(none.work.path()),
                                  FCString("x"), none.services));
}

TEST(RequireProject, AsksOnlyWithoutAProject) {
  ScriptedPrompter prompter;
  ProjectSession session(prompter);
  int created = 0;
  auto create = [&] {
    ++created;
    session.settings().name = "made";
  };
  // With no project, requireProject asks; No returns false without calling create.
  prompter.script({kAnswerNo});
  EXPECT_FALSE(requireProject(session, prompter, create));
  EXPECT_EQ(created, 0);
  EXPECT_NE(utf8(FCString(prompter.asked()[0].text)).find("新規に作成を行いますか？"),
            std::string::npos);
  prompter.script({kAnswerYes});
  EXPECT_TRUE(requireProject(session, prompter, create));
  EXPECT_EQ(created, 1);
  // Once create has named the project, later calls succeed without asking, so still only two
  // questions were shown.
  EXPECT_TRUE(requireProject(session, prompter, create));  // no question now
  EXPECT_EQ(prompter.asked().size(), 2u);
  // The dialog was cancelled: still no project.
  ProjectSession empty(prompter);
  prompter.script({kAnswerYes});
  // Yes with a create callback that makes nothing still returns false, because the session has no
  // project afterwards.
  EXPECT_FALSE(requireProject(empty, prompter, [] {}));
}

TEST(NewProjectCommand, WizardOrQuestionThenShortDialog) {
  ScriptedPrompter prompter;
  ProjectSession session(prompter);
  int wizards = 0, dialogs = 0, saves = 0;
  NewProjectHooks hooks{[&] { ++wizards; }, [&] { return ++saves, true; }, [&] { ++dialogs; }};
  // The wizard option is on by default, so the command goes straight to the wizard without a
  // question.
  EXPECT_EQ(runNewProjectCommand(session, prompter, hooks), NewProjectPath::Wizard);
  EXPECT_EQ(wizards, 1);

  session.settings().optionBits &= ~kOptionCreationWizard;
  // A modified project brings a Yes/No/Cancel save question; Cancel stops the command before any
  // save or dialog.
  session.setModified(true);
  prompter.script({kAnswerCancel});
  EXPECT_EQ(runNewProjectCommand(session, prompter, hooks), NewProjectPath::Stopped);
  EXPECT_EQ(prompter.asked().back().buttons, PromptButtons::YesNoCancel);
  prompter.script({kAnswerYes});
  // Yes saves first, then resets the session and opens the short dialog.
  EXPECT_EQ(runNewProjectCommand(session, prompter, hooks), NewProjectPath::ShortDialog);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(dialogs, 1);
  // The state was reset: the defaults bring the wizard back.
  EXPECT_NE(session.settings().optionBits & kOptionCreationWizard, 0u);

  session.settings().optionBits &= ~kOptionCreationWizard;
  // An unmodified project gets the plain creation question instead; No stops without opening the
  // dialog.
  prompter.script({kAnswerNo});
  EXPECT_EQ(runNewProjectCommand(session, prompter, hooks), NewProjectPath::Stopped);
  EXPECT_EQ(utf8(FCString(prompter.asked().back().text)), "新規プロジェクトを作成しますか？");
  EXPECT_EQ(dialogs, 1);
}

}  // namespace

}  // namespace yumetsu
