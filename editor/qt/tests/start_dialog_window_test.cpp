// The start dialog's window: its four buttons in order, a press answers that choice, and
// Escape does not take the dialog away.

#include "editor/qt/start_dialog_window.h"

#include <QPushButton>

#include "editor/qt/qt_text.h"
#include "editor/qt/tests/qt_fixture.h"

namespace yumetsu {
namespace {

class StartDialogWindowTest : public QtDialogTest {};

TEST_F(StartDialogWindowTest, APressAnswersItsChoiceAndEscapeDoesNothing) {
  StartDialogWindow window;
  const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 4);
  EXPECT_EQ(buttons[2]->text(), toQt(sj("最新のプロジェクトを開く (&L)atest")));

  const struct {
    const char* button;
    StartChoice choice;
  } cases[] = {{"startNew", StartChoice::NewProject},
               {"startOpen", StartChoice::OpenProject},
               {"startLatest", StartChoice::OpenLatest},
               {"startExit", StartChoice::Exit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    whenShown<StartDialogWindow>([&](StartDialogWindow& shown) {
      QTest::keyClick(&shown, Qt::Key_Escape);  // ignored: the dialog stays
      EXPECT_TRUE(shown.isVisible());
      QTest::mouseClick(shown.findChild<QPushButton*>(c.button), Qt::LeftButton);
    });
    EXPECT_EQ(window.choose(), c.choice);
  }
}

}  // namespace
}  // namespace yumetsu
