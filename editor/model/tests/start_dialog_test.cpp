// The start dialog's loop: each choice, the choices that bring the dialog back, open latest
// with its question and its fallback to the file dialog, and a failure shown in between.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/diagnostic.h"
#include "editor/model/start_dialog.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/model/tests/form_fixture.h"
#include "scenario/recent_projects.h"

namespace yumetsu {

namespace {

using C = StartChoice;
using W = WizardResult;

// What each action answers, in order, and what the actions did, as "wizard,guide,…".
struct Script {
  // newProject pops one result per call. The loop's final check requires every scripted result to
  // have been used.
  std::deque<W> wizard;
  std::deque<int> opens;  // 1 opened, 0 nothing opened, -1 throws CannotOpenException
  std::string log;

  // The call is logged before its outcome is taken, so an open that throws still appears in the
  // log.
  bool open(const std::string& what) {
    log += (log.empty() ? "" : ",") + what;
    const int outcome = opens.front();
    opens.pop_front();
    // The failure test expects this path as the text of the message shown.
    if (outcome < 0) throw CannotOpenException(FCString("/p/broken.rpj"));
    return outcome == 1;
  }
  void note(const std::string& what) { log += (log.empty() ? "" : ",") + what; }

  // The lambdas capture this, so the Script must outlive the actions handed to runStartDialog.
  StartActions actions() {
    StartActions a;
    a.newProject = [this] {
      note("wizard");
      const W result = wizard.front();
      wizard.pop_front();
      return result;
    };
    a.firstStepGuide = [this] { note("guide"); };
    a.open.openWithFileDialog = [this] { return open("file dialog"); };
    a.open.openPath = [this](const FCString& path) { return open("open " + path.str()); };
    a.requestClose = [this] { note("close"); };
    return a;
  }
};

TEST(StartDialogTest, ButtonsInOrder) {
  std::vector<std::string> labels;
  for (const StartButton& button : startButtons()) labels.push_back(utf8(button.label));
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "プロジェクトの作成... (&N)ew", "プロジェクトを開く... (&O)pen",
                        "最新のプロジェクトを開く (&L)atest", "エディタを終了する (&E)xit"}));
}

// Each case lists the choices pressed in order, the scripted answers, the expected log and the
// final choice. A case with more presses than one shows which outcomes bring the dialog back.
TEST(StartDialogTest, RepeatsUntilAChoiceSucceeds) {
  struct Case {
    const char* name;
    std::vector<C> presses;
    std::vector<W> wizard;
    std::vector<int> opens;
    bool withRecent;
    std::vector<int> answers;  // of question 73
    std::string log;
    C ends;
  } cases[] = {
      {"new without template runs the guide",
       {C::NewProject},
       {W::CreatedWithoutTemplate},
       {},
       false,
       {},
       "wizard,guide",
       C::NewProject},
      {"new from a template",
       {C::NewProject},
       {W::CreatedFromTemplate},
       {},
       false,
       {},
       "wizard",
       C::NewProject},
      {"cancelled wizard comes back",
       {C::NewProject, C::Exit},
       {W::Cancelled},
       {},
       false,
       {},
       "wizard,close",
       C::Exit},
      {"failed creation comes back",
       {C::NewProject, C::OpenProject},
       {W::Failed},
       {1},
       false,
       {},
       "wizard,file dialog",
       C::OpenProject},
      {"open until a project opens",
       {C::OpenProject, C::OpenProject},
       {},
       {0, 1},
       false,
       {},
       "file dialog,file dialog",
       C::OpenProject},
      {"latest without recent uses the file dialog",
       {C::OpenLatest},
       {},
       {1},
       false,
       {},
       "file dialog",
       C::OpenLatest},
      {"latest, yes",
       {C::OpenLatest},
       {},
       {1},
       true,
       {kAnswerYes},
       "open /p/new.rpj",
       C::OpenLatest},
      {"latest, no comes back",
       {C::OpenLatest, C::Exit},
       {},
       {},
       true,
       {kAnswerNo},
       "close",
       C::Exit},
      {"latest that fails to open comes back",
       {C::OpenLatest, C::OpenLatest},
       {},
       {0, 1},
       true,
       {kAnswerYes, kAnswerYes},
       "open /p/new.rpj,open /p/new.rpj",
       C::OpenLatest},
      {"exit", {C::Exit}, {}, {}, false, {}, "close", C::Exit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Aggregate order matters here: wizard results, then open outcomes, then an empty log.
    Script script{{c.wizard.begin(), c.wizard.end()}, {c.opens.begin(), c.opens.end()}, {}};
    RecentProjects recent;
    // The paths are added old first, then new. The question's text names /p/new.rpj, so the latest
    // one added is the one offered.
    if (c.withRecent) {
      recent.add(FCString("/p/old.rpj"));
      recent.add(FCString("/p/new.rpj"));
    }
    ScriptedUi ui;
    // Each answer is scripted for a separate question. The "fails to open" case answers yes twice
    // because the question returns with the dialog.
    for (int answer : c.answers) ui.script({answer});
    size_t shown = 0;
    // presses.at throws if the dialog asks for more choices than the case lists. The check below
    // makes sure it asked for exactly that many.
    const StartChoice ended =
        runStartDialog([&] { return c.presses.at(shown++); }, script.actions(), recent, ui);
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(shown, c.presses.size());
    EXPECT_EQ(script.log, c.log);
    EXPECT_TRUE(ui.scriptUsedUp() && script.wizard.empty() && script.opens.empty());
    // Every question asked, however many, must be the latest-project question with yes and no
    // buttons.
    for (const PromptRecord& question : ui.asked()) {
      EXPECT_EQ(utf8(question.text),
                "最新のプロジェクト\n/p/new.rpj\nを開こうとしています。よろしいですか？");
      EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    }
  }
}

// The open throws, its message is shown with OK, the dialog returns, and Exit then ends it.
TEST(StartDialogTest, FailureIsShownAndTheDialogComesBack) {
  Script script{{}, {-1}, {}};
  RecentProjects recent;
  // Its single answer, OK, dismisses the failure message.
  ScriptedUi ui{kAnswerOk};
  const std::vector<C> presses{C::OpenProject, C::Exit};
  size_t shown = 0;
  EXPECT_EQ(runStartDialog([&] { return presses.at(shown++); }, script.actions(), recent, ui),
            C::Exit);
  EXPECT_EQ(script.log, "file dialog,close");
  ASSERT_EQ(ui.asked().size(), 1u);
  // The shown text is the path carried by the exception thrown in Script::open.
  EXPECT_EQ(ui.asked()[0].text, "/p/broken.rpj");
}

}  // namespace

}  // namespace yumetsu
