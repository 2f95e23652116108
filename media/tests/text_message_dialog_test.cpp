// The message dialog's model: kinds and answers, markup on and off, addresses and links.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/encoding.h"
#include "core/testing/temp_dir.h"
#include "media/message_dialog_model.h"

namespace {

// Converts UTF-8 to CP932 for the model, which works on CP932 bytes; a failed conversion fails the
// test but still returns its text.
FCString cp932(const std::string& utf8) {
  TextConversion c = utf8ToCp932(utf8);
  EXPECT_TRUE(c.ok) << utf8;
  return FCString(std::string_view(c.text));
}

// Converts back for readable comparisons; the conversion's ok flag is ignored.
std::string utf8(const FCString& text) { return cp932ToUtf8(text.view()).text; }

// Renders each button as "label=answer " with a trailing space, so the order and all values are
// compared as one string; 1, 2, 6 and 7 are the answers for OK, Cancel, Yes and No.
std::string labels(const MessageDialogModel& m) {
  std::string out;
  for (const MessageDialogButton& b : m.buttons()) out += utf8(b.label) + "=" + std::to_string(b.answer) + " ";
  return out;
}

// yesNoCancelDialog takes no title and gets the fixed manager title, and every dialog shares one
// proportional face name.
TEST(MessageDialogModel, KindsGiveTheirButtonsAndAnswers) {
  EXPECT_EQ(labels(messageDialog(cp932("題"), cp932("本文"), false)), "OK=1 ");
  EXPECT_EQ(labels(yesNoDialog(cp932("題"), cp932("本文"), false)), "はい=6 いいえ=7 ");
  const MessageDialogModel three = yesNoCancelDialog(cp932("本文"), false);
  EXPECT_EQ(labels(three), "はい=6 いいえ=7 キャンセル=2 ");
  EXPECT_EQ(utf8(three.title()), "ゆめつぐ Manager");
  EXPECT_EQ(utf8(MessageDialogModel::fontFace()), "ＭＳ Ｐゴシック");
}

// With markup off the text is a single run, shown byte for byte. With message delimiters "⊆…⊇" is
// parsed and "【…】" stays literal. Without delimiters the default pair "【" "】" is parsed instead,
// and 0xFF0000 becomes 0x0000FF because red and blue swap in the stored 0x00BBGGRR order.
TEST(MessageDialogModel, MarkupOffShowsTheTextUnchangedAndOnParsesIt) {
  const FCString text = cp932("⊆B⊇太字【0xFF0000】赤");
  const MessageDialogModel off = messageDialog(cp932("t"), text, false, messageDelimiters());
  ASSERT_EQ(off.runs().size(), 1u);
  EXPECT_EQ(off.plainText(), text);

  const MessageDialogModel message = messageDialog(cp932("t"), text, true, messageDelimiters());
  EXPECT_EQ(utf8(message.plainText()), "太字【0xFF0000】赤");
  EXPECT_TRUE(message.runs().front().style.bold);

  const MessageDialogModel byDefault = messageDialog(cp932("t"), text, true);  // "【" "】"
  EXPECT_EQ(utf8(byDefault.plainText()), "⊆B⊇太字赤");
  EXPECT_EQ(byDefault.runs().back().style.colour, 0x0000FFu);
}

// Prompt questions are always parsed with message markup, so the colour codes vanish from the
// shown text; an empty title falls back to the manager title.
TEST(MessageDialogModel, PromptQuestionsAreShownWithMessageMarkup) {
  const auto yesNo = messageDialogForPrompt(FCString(), cp932("⊆0xFF0000⊇削除⊆-1⊇しますか？"),
                                            PromptButtons::YesNo);
  ASSERT_TRUE(yesNo);
  EXPECT_EQ(yesNo->kind(), MessageDialogKind::Question);
  EXPECT_EQ(utf8(yesNo->title()), "ゆめつぐ Manager");
  EXPECT_EQ(utf8(yesNo->plainText()), "削除しますか？");
  EXPECT_EQ(yesNo->runs().front().style.colour, 0x0000FFu);
  // A titled Ok prompt becomes an information dialog; RetryCancel and OkCancel give no dialog at
  // all.
  EXPECT_EQ(messageDialogForPrompt(cp932("FCFile - open"), cp932("x"), PromptButtons::Ok)->kind(),
            MessageDialogKind::Information);
  EXPECT_FALSE(messageDialogForPrompt(cp932("t"), cp932("x"), PromptButtons::RetryCancel));
  EXPECT_FALSE(messageDialogForPrompt(cp932("t"), cp932("x"), PromptButtons::OkCancel));
}

// caretOnFocus answers only once: 6 is the CP932 byte length of "あいう" after the code is stripped,
// three double-byte characters, and any later focus gets nullopt, so the caret is left where the
// user put it.
TEST(MessageDialogModel, CaretGoesToTheEndOnTheFirstFocusOnly) {
  MessageDialogModel m = messageDialog(cp932("t"), cp932("⊆B⊇あいう"), true, messageDelimiters());
  EXPECT_EQ(m.caretOnFocus(), 6);
  EXPECT_EQ(m.caretOnFocus(), std::nullopt);
}

TEST(MessageDialogModel, AddressesAreFoundInTheShownText) {
  const MessageDialogModel m = messageDialog(
      cp932("t"),
      cp932("⊆B⊇詳細は⊆-1⊇http://help/GLOSSARY/expl.screen.htmlを、(see HTTPS://example.org/a?b=1). "
            "ftp://x.org と http:// は対象外"),
      true, messageDelimiters());
  const std::string plain = m.plainText().str();
  ASSERT_EQ(m.addresses().size(), 2u);
  EXPECT_EQ(m.addresses()[0].address, "http://help/GLOSSARY/expl.screen.html");
  EXPECT_EQ(plain.substr(m.addresses()[0].begin, m.addresses()[0].end - m.addresses()[0].begin),
            "http://help/GLOSSARY/expl.screen.html");
  EXPECT_EQ(m.addresses()[1].address, "HTTPS://example.org/a?b=1");
  // Ranges are half-open: a byte inside an address finds it, and its end offset finds nothing.
  EXPECT_EQ(m.addressAt(m.addresses()[0].begin + 3), &m.addresses()[0]);
  EXPECT_EQ(m.addressAt(m.addresses()[0].end), nullptr);
}

TEST(MessageDialogModel, LinksOpenWebAddressesAndHelpPagesOnly) {
  TempDir dir;
  dir.write("help/GLOSSARY/expl.screen.html", "<html></html>");
  // The symlink points out of the help folder without any ".." in the address, so refusing it
  // needs the resolved path rather than the text alone.
  std::filesystem::create_symlink("/etc", dir.path() / "help" / "outside");
  const FCString help(std::string_view((dir.path() / "help").string()));
  const std::string helpPath = help.str();
  struct Case {
    const char* address;
    LinkAction action;
    std::string target;  // expected target when not refused
  };
  const Case cases[] = {
      {"http://help/GLOSSARY/expl.screen.html", LinkAction::OpenHelpPage, helpPath + "\\GLOSSARY\\expl.screen.html"},
      {"HTTP://Help/TUTOR/dltAnimation.html#top", LinkAction::OpenHelpPage, helpPath + "\\TUTOR\\dltAnimation.html"},
      {"https://example.org/manual/index.html", LinkAction::OpenWebAddress, "https://example.org/manual/index.html"},
      {"http://help/../secret.html", LinkAction::Refuse, ""},
      {"http://help/GLOSSARY/../../../etc/passwd.html", LinkAction::Refuse, ""},
      {"http://help/GLOSSARY\\..\\..\\x.html", LinkAction::Refuse, ""},
      {"http://help/outside/passwd.html", LinkAction::Refuse, ""},  // a link out of the folder
      {"http://help/", LinkAction::Refuse, ""},
      {"http://help", LinkAction::Refuse, ""},
      {"http://example.com", LinkAction::Refuse, ""},          // ".com" like a program
      {"http://example.org/setup.EXE", LinkAction::Refuse, ""},
      {"file:///etc/passwd", LinkAction::Refuse, ""},
      {"ftp://example.org/a.txt", LinkAction::Refuse, ""},
      {"javascript:alert(1)", LinkAction::Refuse, ""},
  };
  for (const Case& c : cases) {
    const LinkTarget t = resolveMessageLink(FCString(c.address), help);
    EXPECT_EQ(t.action, c.action) << c.address;
    // Only accepted links have their target compared; a refused result's target is never checked.
    if (c.action != LinkAction::Refuse) {
      EXPECT_EQ(t.target.str(), c.target) << c.address;
    }
  }
}

}  // namespace
