// QtUiServices and QtProgress on the offscreen platform: questions reach the right window and
// come back as the message boxes' answers, the copy query, the colour order, programs and
// addresses through the launcher, timers, and a progress dialog's cancel.

#include "editor/qt/qt_ui_services.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

#include "editor/qt/message_dialog.h"
#include "editor/qt/overwrite_dialog.h"
#include "editor/qt/qt_progress.h"
#include "editor/qt/tests/qt_fixture.h"

namespace yumetsu {

namespace {

class QtUiServicesTest : public QtDialogTest {
protected:
  RecordingLauncher launcher_;
  // An empty help folder; the dialogs in these tests need no help files.
  QtUiServices ui_{launcher_, FCString()};
};

TEST_F(QtUiServicesTest, AQuestionIsAnsweredInTheMessageDialog) {
  QString text;
  whenShown<MessageDialog>([&](MessageDialog& shown) {
    text = shown.windowTitle() + QLatin1Char('|') + shown.textBox()->toPlainText();
    press(shown, "いいえ");
  });
  // An empty title is replaced by the program's own title, and the B and N markup is stripped from
  // the text shown.
  EXPECT_EQ(
      ui_.ask(FCString(), sj("⊆B⊇消去⊆N⊇しますか？"), PromptButtons::YesNo, PromptKind::Question),
      kAnswerNo);
  EXPECT_EQ(text, QString::fromUtf8("ゆめつぐ Manager|消去しますか？"));
}

// The Retry/Cancel pair is answered through a QMessageBox rather than a MessageDialog, yet its
// markup is still removed from the text shown.
TEST_F(QtUiServicesTest, ARetryBoxIsAPlainMessageBoxWithoutMarkup) {
  struct Case {
    const char* press;
    int answer;
  };
  for (const Case& c : {Case{"再試行", kAnswerRetry}, Case{"キャンセル", kAnswerCancel}}) {
    SCOPED_TRACE(c.press);
    QString text;
    whenShown<QMessageBox>([&](QMessageBox& shown) {
      text = shown.windowTitle() + QLatin1Char('|') + shown.text();
      press(shown, c.press);
    });
    EXPECT_EQ(ui_.ask(sj("コピー"), sj("⊆B⊇a.txt⊆N⊇は使用中です。"), PromptButtons::RetryCancel,
                      PromptKind::Warning),
              c.answer);
    EXPECT_EQ(text, QString::fromUtf8("コピー|a.txtは使用中です。"));
  }
}

// The radio button picks the rule, and unticking keepAsking clears the answer's keepAsking flag;
// OK then returns both without stopping.
TEST_F(QtUiServicesTest, TheCopyQueryGivesTheChosenRuleOrStops) {
  whenShown<OverwriteDialog>([](OverwriteDialog& shown) {
    press(shown, "常に上書きする");
    shown.findChild<QCheckBox*>(QStringLiteral("keepAsking"))->setChecked(false);
    press(shown, "OK");
  });
  CopyQueryAnswer chosen = ui_.askOverwrite(sj("/a/元.txt"), sj("/b/元.txt"));
  EXPECT_EQ(chosen.rule, kCopyAlwaysOverwrite);
  EXPECT_FALSE(chosen.keepAsking);
  EXPECT_FALSE(chosen.stop);

  // Pressing the stop button sets stop, whatever the rule would have been.
  whenShown<OverwriteDialog>([](OverwriteDialog& shown) { press(shown, "中止"); });
  EXPECT_TRUE(ui_.askOverwrite(sj("/a/元.txt"), sj("/b/元.txt")).stop);
}

TEST_F(QtUiServicesTest, FileFiltersBecomeQtFilters) {
  struct Case {
    const char* filter;
    const char* qt;
  };
  // Comma-separated name and pattern pairs become Qt's "name (patterns)" entries joined by ";;".
  // Semicolons between patterns become spaces. A filter already in Qt's form passes through
  // unchanged, and an empty filter stays empty.
  for (const Case& c : {
           Case{"projectファイル,*.rpj,全てのファイル,*.*",
                "projectファイル (*.rpj);;全てのファイル (*.*)"},
           Case{"画像,*.ymg;*.png;*.bmp", "画像 (*.ymg *.png *.bmp)"},
           Case{"プロジェクト (*.rpj)", "プロジェクト (*.rpj)"},
           Case{"", ""},
       }) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(qtFileFilter(sj(c.filter)), QString::fromUtf8(c.qt));
  }
}

TEST_F(QtUiServicesTest, TheColourChooserSpeaksBgr) {
  QColor shownAt;
  whenShown<QColorDialog>([&](QColorDialog& shown) {
    shownAt = shown.currentColor();
    shown.setCurrentColor(QColor(0x11, 0x22, 0x33));
    shown.accept();
  });
  // Colours travel as 0x00BBGGRR: 0x00CCBBAA opens the dialog on red AA, green BB and blue CC, and
  // choosing 11, 22, 33 comes back as 0x00332211.
  EXPECT_EQ(ui_.pickColour(0x00CCBBAA), std::optional<int32_t>(0x00332211));
  EXPECT_EQ(shownAt, QColor(0xAA, 0xBB, 0xCC));

  whenShown<QColorDialog>([](QColorDialog& shown) { shown.reject(); });
  // Rejecting the dialog gives no colour at all rather than the starting value.
  EXPECT_EQ(ui_.pickColour(0), std::nullopt);
}

TEST_F(QtUiServicesTest, ProgramsAndAddressesGoThroughTheLauncher) {
  // The first element of the list is the program and the rest are its arguments. Backslashes in
  // the program and folder paths become slashes, while the CP932 text reaches the launcher as
  // UTF-8.
  EXPECT_TRUE(ui_.startProgram({sj("\\usr\\bin\\tool"), sj("名前.txt"), sj("-x")},
                               sj("\\nonexistent\\作業")));
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].program, "/usr/bin/tool");
  EXPECT_EQ(launcher_.started[0].args, (std::vector<std::string>{"名前.txt", "-x"}));
  EXPECT_EQ(launcher_.started[0].folder, "/nonexistent/作業");
  // An empty command list starts nothing and reports failure.
  EXPECT_FALSE(ui_.startProgram({}, FCString()));

  // Of the three addresses, only the https one reaches the launcher.
  for (const char* address : {"https://example.org/", "file:///etc/passwd", "javascript:x"})
    ui_.openWebAddress(sj(address));
  EXPECT_EQ(launcher_.addresses, std::vector<std::string>{"https://example.org/"});
}

TEST_F(QtUiServicesTest, ATimerTicksUntilItsTickStopsIt) {
  int ticks = 0;
  UiServices::TimerId timer = 0;
  // The timer id is captured by reference, so the callback sees the id that startTimer returns
  // even though the callback is created before that return.
  timer = ui_.startTimer(std::chrono::milliseconds(1), [&] {
    if (++ticks == 3) ui_.stopTimer(timer);
  });
  QElapsedTimer waited;
  waited.start();
  while (ticks < 3 && waited.elapsed() < 5000) QTest::qWait(5);
  QTest::qWait(30);
  EXPECT_EQ(ticks, 3);
  // A new timer is given an id different from the stopped one.
  EXPECT_NE(ui_.startTimer(std::chrono::milliseconds(1000), [] {}), timer);
}

TEST_F(QtUiServicesTest, AProgressDialogReportsCancel) {
  QtProgress progress;
  // The total of 2^40 does not fit in the int range of QProgressDialog. The step below of 2^39
  // must still place the bar at exactly half its maximum.
  progress.beginWindow({sj("書き出し"), sj("ファイルをコピーしています"), sj("準備中")},
                       int64_t{1} << 40);
  QProgressDialog* dialog = progress.dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("書き出し"));
  EXPECT_EQ(dialog->labelText(), QString::fromUtf8("ファイルをコピーしています\n準備中"));

  EXPECT_TRUE(progress.step(int64_t{1} << 39, sj("a.png")));
  EXPECT_EQ(dialog->labelText(), QString::fromUtf8("ファイルをコピーしています\na.png"));
  EXPECT_EQ(dialog->value(), dialog->maximum() / 2);

  // After Cancel is pressed, the next step reports false so the caller can stop.
  press(*dialog, "キャンセル");
  EXPECT_FALSE(progress.step((int64_t{1} << 39) + 1, sj("b.png")));
  progress.end();
  // end() disposes of the dialog, and dialog() returns null once it is gone.
  EXPECT_EQ(progress.dialog(), nullptr);
}

}  // namespace

}  // namespace yumetsu
