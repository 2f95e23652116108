// The message dialog on the offscreen platform: it shows the form's title, text and buttons,
// answers with the pressed button, draws the styles, and sends a click on an address through
// the form to the launcher.

#include "editor/qt/message_dialog.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "editor/qt/qt_ui_services.h"
#include "editor/qt/tests/qt_fixture.h"
#include "media/markup.h"

namespace yumetsu {

namespace {

// The help folder is a backslash path in CP932, the form the UI services take paths in.
class MessageDialogTest : public QtDialogTest {
protected:
  RecordingLauncher launcher_;
  QtUiServices ui_{launcher_, sj("\\help\\")};
};

// The character format at the first place where utf8 occurs in the dialog's text.
QTextCharFormat formatAt(MessageDialog& dialog, const char* utf8) {
  QTextCursor found = dialog.textBox()->document()->find(QString::fromUtf8(utf8));
  EXPECT_FALSE(found.isNull()) << utf8;
  QTextCursor inside(dialog.textBox()->document());
  inside.setPosition(found.selectionStart() + 1);
  return inside.charFormat();
}

TEST_F(MessageDialogTest, ShowsTheFormAndAnswersWithThePressedButton) {
  struct Case {
    const char* press;
    int answer;
  };
  // Each case presses one button by its text, and ask() must return that button's answer code.
  for (const Case& c : {Case{"はい", kAnswerYes}, Case{"いいえ", kAnswerNo}}) {
    SCOPED_TRACE(c.press);
    MessageDialog dialog(yesNoBox(sj("確認"), sj("保存しますか？"), true, messageDelimiters()),
                         FCString(), ui_);
    QString title, text;
    QStringList buttons;
    // The single-shot action fires inside the modal loop that ask() starts, which is why it is
    // queued before ask() is called.
    whenShown<MessageDialog>([&](MessageDialog& shown) {
      title = shown.windowTitle();
      text = shown.textBox()->toPlainText();
      for (QPushButton* button : shown.findChildren<QPushButton*>()) buttons << button->text();
      press(shown, c.press);
    });
    EXPECT_EQ(dialog.ask(), c.answer);
    EXPECT_EQ(title, QString::fromUtf8("確認"));
    EXPECT_EQ(text, QString::fromUtf8("保存しますか？"));
    EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("はい"), QString::fromUtf8("いいえ")}));
  }
}

TEST_F(MessageDialogTest, ClosingAnswersAsTheLastButton) {
  // Closing the window with its frame, rather than pressing a button, answers as the last button,
  // which is Cancel for a Yes/No/Cancel box.
  MessageDialog dialog(yesNoCancelBox(sj("閉じますか"), false), FCString(), ui_);
  whenShown<MessageDialog>([](MessageDialog& shown) { shown.close(); });
  EXPECT_EQ(dialog.ask(), kAnswerCancel);
}

TEST_F(MessageDialogTest, DrawsTheRunsStyles) {
  MessageDialog dialog(
      messageBox(sj("情報"), sj("普通⊆B,0xFF8000⊇太字橙⊆I⊇斜体⊆U⊇下線⊆N⊇\r\n次の行"), true,
                 messageDelimiters()),
      FCString(), ui_);
  // The markup leaves no characters behind, and CR LF becomes a single line break.
  EXPECT_EQ(dialog.textBox()->toPlainText(), QString::fromUtf8("普通太字橙斜体下線\n次の行"));

  const QTextCharFormat plain = formatAt(dialog, "普通");
  EXPECT_NE(plain.fontWeight(), QFont::Bold);
  EXPECT_EQ(plain.foreground().style(), Qt::NoBrush);

  const QTextCharFormat boldOrange = formatAt(dialog, "太字橙");
  EXPECT_EQ(boldOrange.fontWeight(), QFont::Bold);
  EXPECT_EQ(boldOrange.foreground().color(), QColor(0xFF, 0x80, 0x00));

  const QTextCharFormat italic = formatAt(dialog, "斜体");
  EXPECT_TRUE(italic.fontItalic());
  // Italic replaces bold, yet the orange colour set with B carries over, as the next check shows.
  EXPECT_NE(italic.fontWeight(), QFont::Bold);
  EXPECT_EQ(italic.foreground().color(), QColor(0xFF, 0x80, 0x00));  // a colour stays

  EXPECT_TRUE(formatAt(dialog, "下線").fontUnderline());
}

TEST_F(MessageDialogTest, AClickOnAnAddressOpensItThroughTheLauncher) {
  // Two addresses: one over https, and one over http that names an executable file. Both are
  // clicked below.
  MessageDialog dialog(messageBox(sj("情報"),
                                  sj("詳しくは https://example.org/guide.html を、"
                                     "危険な http://example.org/setup.exe は開かない。"),
                                  true, messageDelimiters()),
                       FCString(), ui_);
  whenShown<MessageDialog>([](MessageDialog& shown) {
    for (const char* address : {"example.org/guide", "example.org/setup"}) {
      QTextCursor found = shown.textBox()->document()->find(QString::fromUtf8(address));
      ASSERT_FALSE(found.isNull());
      QTextCursor inside(shown.textBox()->document());
      // Two characters into the match puts the cursor well inside the address. The centre of its
      // cursor rectangle is then a point on the address's glyphs.
      inside.setPosition(found.selectionStart() + 2);
      const QPoint at = shown.textBox()->cursorRect(inside).center();
      QTest::mouseClick(shown.textBox()->viewport(), Qt::LeftButton, {}, at);
    }
    press(shown, "OK");
  });
  EXPECT_EQ(dialog.ask(), kAnswerOk);
  // Of the two clicks, only the https address reaches the launcher.
  EXPECT_EQ(launcher_.addresses, std::vector<std::string>{"https://example.org/guide.html"});
}

}  // namespace

}  // namespace yumetsu
