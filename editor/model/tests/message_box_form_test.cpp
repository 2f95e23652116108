// The message box form: kinds and answers, markup on and off, addresses and what a click opens.
#include <gtest/gtest.h>

#include <string>

#include "core/encoding.h"
#include "core/testing/temp_dir.h"
#include "editor/model/message_box_form.h"
#include "editor/model/testing/scripted_ui.h"

namespace yumetsu {

namespace {

// A failed conversion fails the test and names the text that could not be converted.
FCString cp932(const std::string& utf8) {
  TextConversion c = utf8ToCp932(utf8);
  EXPECT_TRUE(c.ok) << utf8;
  return FCString(std::string_view(c.text));
}

std::string utf8(const FCString& text) { return cp932ToUtf8(text.view()).text; }

// Writes each button as label=answer, followed by a space.
std::string labels(const MessageBoxForm& m) {
  std::string out;
  for (const MessageBoxButton& b : m.buttons())
    out += utf8(b.label) + "=" + std::to_string(b.answer) + " ";
  return out;
}

TEST(MessageBoxForm, KindsGiveTheirButtonsAndAnswers) {
  // The answers expected are OK 1, Yes 6, No 7 and Cancel 2.
  EXPECT_EQ(labels(messageBox(cp932("題"), cp932("本文"), false)), "OK=1 ");
  EXPECT_EQ(labels(yesNoBox(cp932("題"), cp932("本文"), false)), "はい=6 いいえ=7 ");
  // The three-button box takes no title and gets the manager title.
  const MessageBoxForm three = yesNoCancelBox(cp932("本文"), false);
  EXPECT_EQ(labels(three), "はい=6 いいえ=7 キャンセル=2 ");
  EXPECT_EQ(utf8(three.title()), "ゆめつぐ Manager");
  EXPECT_EQ(utf8(MessageBoxForm::fontFace()), "ＭＳ Ｐゴシック");
}

TEST(MessageBoxForm, MarkupOffShowsTheTextUnchangedAndOnParsesIt) {
  const FCString text = cp932("⊆B⊇太字【0xFF0000】赤");
  // With markup off the text becomes one run and is shown unchanged.
  const MessageBoxForm off = messageBox(cp932("t"), text, false, messageDelimiters());
  ASSERT_EQ(off.runs().size(), 1u);
  EXPECT_EQ(off.plainText(), text);

  // With the message delimiters, ⊆B⊇ is removed and sets bold, while the 【...】 part stays as text.
  const MessageBoxForm message = messageBox(cp932("t"), text, true, messageDelimiters());
  EXPECT_EQ(utf8(message.plainText()), "太字【0xFF0000】赤");
  EXPECT_TRUE(message.runs().front().style.bold);

  // With the default 【】 delimiters, 【0xFF0000】 is consumed and the run's colour is stored as
  // 0x0000FF, the written value with its byte order reversed.
  const MessageBoxForm byDefault = messageBox(cp932("t"), text, true);  // "【" "】"
  EXPECT_EQ(utf8(byDefault.plainText()), "⊆B⊇太字赤");
  EXPECT_EQ(byDefault.runs().back().style.colour, 0x0000FFu);
}

TEST(MessageBoxForm, PromptQuestionsAreShownWithMessageMarkup) {
  // Prompt text uses the message delimiters: ⊆0xFF0000⊇ colours "削除" and ⊆-1⊇ ends the colour.
  const auto yesNo =
      messageBoxForPrompt(FCString(), cp932("⊆0xFF0000⊇削除⊆-1⊇しますか？"), PromptButtons::YesNo);
  // An empty title becomes the manager title, and YesNo buttons give a Question box.
  ASSERT_TRUE(yesNo);
  EXPECT_EQ(yesNo->kind(), MessageBoxKind::Question);
  EXPECT_EQ(utf8(yesNo->title()), "ゆめつぐ Manager");
  EXPECT_EQ(utf8(yesNo->plainText()), "削除しますか？");
  EXPECT_EQ(yesNo->runs().front().style.colour, 0x0000FFu);
  EXPECT_EQ(messageBoxForPrompt(cp932("FCFile - open"), cp932("x"), PromptButtons::Ok)->kind(),
            MessageBoxKind::Information);
  // RetryCancel and OkCancel prompts give no form at all.
  EXPECT_FALSE(messageBoxForPrompt(cp932("t"), cp932("x"), PromptButtons::RetryCancel));
  EXPECT_FALSE(messageBoxForPrompt(cp932("t"), cp932("x"), PromptButtons::OkCancel));
}

TEST(MessageBoxForm, CaretGoesToTheEndOnTheFirstFocusOnly) {
  MessageBoxForm m = messageBox(cp932("t"), cp932("⊆B⊇あいう"), true, messageDelimiters());
  // 6 is the byte length of "あいう" in CP932, since the markup is removed first; later focus calls
  // give no caret position.
  EXPECT_EQ(m.caretOnFocus(), 6);
  EXPECT_EQ(m.caretOnFocus(), std::nullopt);
}

TEST(MessageBoxForm, AddressesAreFoundInTheShownText) {
  const MessageBoxForm m = messageBox(
      cp932("t"),
      cp932(
          "⊆B⊇詳細は⊆-1⊇http://help/GLOSSARY/expl.screen.htmlを、(see HTTPS://example.org/a?b=1). "
          "ftp://x.org と http:// は対象外"),
      true, messageDelimiters());
  // begin and end are byte offsets into plainText after the markup is removed, and end is
  // exclusive, so addressAt(end) finds nothing.
  const std::string plain = m.plainText().str();
  ASSERT_EQ(m.addresses().size(), 2u);
  EXPECT_EQ(m.addresses()[0].address, "http://help/GLOSSARY/expl.screen.html");
  EXPECT_EQ(plain.substr(m.addresses()[0].begin, m.addresses()[0].end - m.addresses()[0].begin),
            "http://help/GLOSSARY/expl.screen.html");
  EXPECT_EQ(m.addresses()[1].address, "HTTPS://example.org/a?b=1");
  EXPECT_EQ(m.addressAt(m.addresses()[0].begin + 3), &m.addresses()[0]);
  EXPECT_EQ(m.addressAt(m.addresses()[0].end), nullptr);
}

TEST(MessageBoxForm, AClickOpensWebAddressesAndHelpPagesThroughTheUi) {
  const MessageBoxForm m = messageBox(
      cp932("t"),
      cp932(
          "見る http://help/TUTOR/a.html と https://example.org/b と http://example.org/setup.exe"),
      false);
  ASSERT_EQ(m.addresses().size(), 3u);
  TempDir dir;
  dir.write("help/TUTOR/a.html", "<html></html>");
  const FCString help(std::string_view((dir.path() / "help").string()));
  ScriptedUi ui;
  // A help address whose page exists under the help folder opens that page; the rest of its path
  // is joined with backslashes.
  EXPECT_EQ(m.clickAt(m.addresses()[0].begin, help, ui), LinkAction::OpenHelpPage);
  EXPECT_EQ(m.clickAt(m.addresses()[1].end - 1, help, ui), LinkAction::OpenWebAddress);
  // The address that ends in ".exe" is refused, and offset 0 falls on text that is not an address.
  EXPECT_EQ(m.clickAt(m.addresses()[2].begin, help, ui), LinkAction::Refuse);  // a program
  EXPECT_EQ(m.clickAt(0, help, ui), LinkAction::Refuse);                       // no address
  EXPECT_EQ(ui.openedHelpPages, (std::vector<std::string>{help.str() + "\\TUTOR\\a.html"}));
  EXPECT_EQ(ui.openedAddresses, (std::vector<std::string>{"https://example.org/b"}));
  // Clicks open pages through the ui without asking anything.
  EXPECT_TRUE(ui.asked().empty());
}

}  // namespace

}  // namespace yumetsu
