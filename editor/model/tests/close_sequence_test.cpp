// The close sequence: the question before exit with each answer, a save that fails, and no
// question without a project.

#include <gtest/gtest.h>

#include <string>

#include "core/diagnostic.h"
#include "core/message_catalog.h"
#include "core/testing/scripted_prompter.h"
#include "editor/model/close_sequence.h"

namespace yumetsu {

namespace {

// How the scripted saveProject ends: it reports success, reports failure, or throws
// CannotWriteException.
enum class SaveOutcome { Saved, Refused, Throws };

TEST(CloseSequenceTest, EachAnswer) {
  // Each row pairs an open-project flag and a scripted answer with the expected comma-joined log
  // of actions and whether the sequence lets the editor close.
  struct Case {
    const char* name;
    bool projectOpen;
    int answer;  // 0: no question expected
    SaveOutcome save;
    std::string log;
    bool closes;
  } cases[] = {
      {"no project: nothing asked", false, 0, SaveOutcome::Saved, "settings,tools", true},
      {"yes saves, then closes", true, kAnswerYes, SaveOutcome::Saved, "save,settings,tools", true},
      {"no closes without saving", true, kAnswerNo, SaveOutcome::Saved, "settings,tools", true},
      {"cancel stays", true, kAnswerCancel, SaveOutcome::Saved, "", false},
      {"failed save stays", true, kAnswerYes, SaveOutcome::Refused, "save", false},
      {"save that throws stays", true, kAnswerYes, SaveOutcome::Throws, "save", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string log;
    // note joins action names with commas, so the log also fixes their order: the save comes
    // before settings and tool windows, and a failed or throwing save stops before both.
    auto note = [&log](const char* what) { log += (log.empty() ? "" : ",") + std::string(what); };
    CloseActions actions;
    actions.saveProject = [&] {
      note("save");
      if (c.save == SaveOutcome::Throws) throw CannotWriteException(FCString("/p/a.rpj"));
      return c.save == SaveOutcome::Saved;
    };
    actions.saveSettings = [&] { note("settings"); };
    actions.closeToolWindows = [&] { note("tools"); };
    ScriptedPrompter prompter;
    // Only the boxes a case expects get answers; scriptUsedUp below then shows that every scripted
    // answer was consumed.
    if (c.answer != 0) prompter.script({c.answer});
    if (c.save == SaveOutcome::Throws) prompter.script({kAnswerOk});  // the failure's box

    EXPECT_EQ(runCloseSequence(c.projectOpen, actions, prompter), c.closes);
    EXPECT_EQ(log, c.log);
    EXPECT_TRUE(prompter.scriptUsedUp());
    if (c.answer != 0) {
      ASSERT_FALSE(prompter.asked().empty());
      // The first box must be the text of messageText(0, 93), offered with Yes, No and Cancel.
      EXPECT_EQ(prompter.asked()[0].text, std::string(*messageText(0, 93)));
      EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNoCancel);
    }
  }
}

}  // namespace

}  // namespace yumetsu
