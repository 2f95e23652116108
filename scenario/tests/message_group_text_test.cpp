// The editing text of message groups ⇄ their parameter text, the explanation, and the split
// position of the caret.

#include <gtest/gtest.h>

#include "core/testing/scripted_prompter.h"
#include "scenario/message_group_text.h"
#include "scenario/tests/message_group_fixture.h"

namespace yumetsu {

namespace {

// The parser works on encoded bytes, so test text is converted from UTF-8 first. The "ァ" case
// depends on this, because its second byte equals "@".
ParsedGroupText parse(std::string_view utf8, const MessageGroupContext& context) {
  return parseGroupText(sjis(utf8), context);
}

TEST(MessageGroupText, NameLines) {
  CharacterFixture f;
  struct Case {
    const char* line;
    const char* stored;        // the stored name line
    const char* unregistered;  // the name reported, or ""
  } cases[] = {
      {"＋太郎@99.15", "＋太郎@4.15", ""},
      {"太郎@4", "太郎@4.-1", ""},
      {"太郎", "太郎@4.-1", ""},
      {"太郎@4.", "太郎@4.-1", ""},
      {"↓太郎@.0x10.7", "↓太郎@4.0x10", ""},
      {"＠太郎@@x", "＠太郎@4.-1", ""},
      {"先生（太郎）", "先生（太郎）@4.-1", ""},
      {"  \t太郎", "太郎@4.-1", ""},
      {"花子@3.120", "花子@-1.120", "花子"},
      {"謎（花子）", "謎（花子）@-1.-1", "花子"},
      {"　太郎", "　太郎@-1.-1", "　太郎"},
      // "ァ" ends in the byte of "@" (0x40): it is not an "@".
      {"ァ", "ァ@-1.-1", "ァ"},
      {"太郎 @4", "太郎 @-1.-1", "太郎 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ParsedGroupText parsed = parse(std::string(c.line) + "\nこんにちは", f.context());
    // The parser prefixes the message count and joins the name line and the body with a single
    // "\n".
    EXPECT_EQ(parsed.params, sjisText(std::string("1,") + c.stored + "\nこんにちは"));
    EXPECT_EQ(parsed.messageCount, 1);
    if (*c.unregistered == '\0')
      EXPECT_TRUE(parsed.unregisteredNames.empty());
    else
      EXPECT_EQ(parsed.unregisteredNames, (std::vector<FCString>{sjisText(c.unregistered)}));
  }
}

// Four messages separated by blank lines. 花子 is reported once, although it appears again inside
// 謎（花子）. 次郎 is also reported, and 太郎 is registered so it is not. The stale entry shows that names
// is replaced, not appended to. The second call, with only registered names, empties the list and
// asks nothing.
TEST(MessageGroupText, UnregisteredNamesAreDistinctAndReported) {
  CharacterFixture f;
  const std::string text = sjis("花子\na\n\n謎（花子）\nb\n\n次郎\nc\n\n太郎\nd");
  ScriptedPrompter prompter;
  prompter.acceptInformation(true);
  std::vector<FCString> names{FCString("stale")};
  const ParsedGroupText parsed = parseGroupTextAndReport(text, f.context(), names, prompter);
  EXPECT_EQ(names, (std::vector<FCString>{sjisText("花子"), sjisText("次郎")}));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, sjis("ゆめつぐ Manager"));
  EXPECT_EQ(
      prompter.asked()[0].text,
      sjis("指定されたキャラ名の中に、登録されていないキャラが存在します。⊆b⊇\n花子\n次郎⊆NORMAL⊇\n"
           "キャラID:-1で仮登録しますから、⊆0x0000FF⊇設定(S)-2.キャラの設定(C)⊆-1⊇メニューで、"
           "当該キャラを設定してから、このメッセージ群を再編集して下さい。"));
  // The count covers all four messages, registered or not.
  EXPECT_EQ(parsed.messageCount, 4);

  ScriptedPrompter silent;
  parseGroupTextAndReport(sjis("太郎\nd"), f.context(), names, silent);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(silent.asked().empty());
}

// One or two messages are shown in full as "[name] body". From three messages on, only the first
// and last are shown, and the middle ones are counted in an omission line: five messages give
// "3メッセージ省略". Body lines after the first stay on their own lines. Empty text gives an empty
// explanation and the params "0,".
TEST(MessageGroupText, ExplanationForOneTwoThreeAndFiveMessages) {
  CharacterFixture f;
  struct Case {
    const char* text;
    const char* explanation;
  } cases[] = {
      {"A\na", "[A] a"},
      {"A\na\n\n", "[A] a\n"},
      {"A\na\n\nB\nb", "[A] a\n[B] b"},
      {"A\na\n\nB\nb\n\n", "[A] a\n[B] b"},
      {"A\na\n\nB\nb\n\nC\nc", "[A] a\n\n　　‥‥‥1メッセージ省略\n[C] c"},
      {"A\na\n\nB\nb\n\nC\nc\n\n", "[A] a\n　　‥‥‥1メッセージ省略\n[C] c"},
      {"A\na\n\nB\nb\n\nC\nc\n\nD\nd\n\nE\ne\n\n", "[A] a\n　　‥‥‥3メッセージ省略\n[E] e"},
      {"A\na\n\nB\nb\n\nC\nc\n\nD\nd\n\nE\ne", "[A] a\n　　‥‥‥3メッセージ省略\n[E] e"},
      {"＋A\n一\n二", "[＋A] 一\n二"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse(c.text, f.context()).explanation, sjisText(c.explanation));
  }
  EXPECT_EQ(parse("", f.context()).params, FCString("0,"));
}

// context(10) sets the threshold. A name line after a blank line that is longer than the threshold
// becomes the body of a 記述 message with character 1. "その時、空が暗くなった" counts 11 because each
// double-byte character counts once. A line of exactly ten characters, or any line when the
// threshold is 0, stays a name line.
TEST(MessageGroupText, AutoDescriptionThreshold) {
  CharacterFixture f;
  // Eleven characters (double-byte ones count once) after a blank line: a description.
  const ParsedGroupText eleven =
      parse("太郎\nやあ\n\nその時、空が暗くなった\n雨が降る", f.context(10));
  EXPECT_EQ(eleven.params,
            sjisText("2,太郎@4.-1\nやあ\f記述@1.-1\nその時、空が暗くなった\n雨が降る"));
  // The whole line, "@" part included, becomes the first body line.
  EXPECT_EQ(parse("abcdefghijk@4.2\nx", f.context(10)).params,
            sjisText("1,記述@1.-1\nabcdefghijk@4.2\nx"));
  // Exactly ten characters, or a threshold of 0: a name line.
  EXPECT_EQ(parse("あいうえおかきくけこ\nx", f.context(10)).params,
            sjisText("1,あいうえおかきくけこ@-1.-1\nx"));
  EXPECT_EQ(parse("abcdefghijk\nx", f.context(0)).params, sjisText("1,abcdefghijk@-1.-1\nx"));
  // The mark is not counted.
  EXPECT_EQ(parse("＋あいうえおかきくけこ\nx", f.context(10)).params,
            sjisText("1,＋あいうえおかきくけこ@-1.-1\nx"));
}

// Leading, repeated and trailing blank lines collapse, so all three spellings give the same
// params. CR LF endings and a line of only blanks also count as one separator.
TEST(MessageGroupText, BlankLines) {
  CharacterFixture f;
  const FCString one = parse("太郎\na\n\n先生\nb", f.context()).params;
  EXPECT_EQ(one, sjisText("2,太郎@4.-1\na\f先生@6.-1\nb"));
  EXPECT_EQ(parse("\n\n太郎\na\n\n\n\n先生\nb\n\n\n", f.context()).params, one);
  EXPECT_EQ(parse("太郎\r\na\r\n \t\r\n先生\r\nb\r\n", f.context()).params, one);
  // Leading half-width blanks of body lines go; full-width ones stay.
  EXPECT_EQ(parse("太郎\n  a\n\t　b", f.context()).params, sjisText("1,太郎@4.-1\na\n　b"));
  // A lone CR is kept inside its line.
  EXPECT_EQ(parse("太郎\na\rb", f.context()).params, sjisText("1,太郎@4.-1\na\rb"));
}

// formatGroupText turns params back into editing text. "\n" becomes CR LF, each form feed becomes
// a blank line, and every message ends with a blank line. An empty body therefore gives
// "記述@1.-1\r\n\r\n\r\n". Parsing the result reproduces the original params exactly.
TEST(MessageGroupText, FormatAndRoundTrip) {
  CharacterFixture f;
  const std::string params = sjis("3,太郎@4.-1\nあ\nい\f＋先生@6.12\nう\f記述@1.-1\n");
  const FormattedGroupText formatted = formatGroupText(params);
  EXPECT_EQ(formatted.messageCount, 3);
  EXPECT_EQ(
      formatted.text,
      sjisText("太郎@4.-1\r\nあ\r\nい\r\n\r\n＋先生@6.12\r\nう\r\n\r\n記述@1.-1\r\n\r\n\r\n"));
  EXPECT_EQ(parseGroupText(formatted.text.view(), f.context()).params,
            FCString(std::string_view(params)));

  // Three messages give six runs, a name-line run followed by a body run for each message. Only
  // name lines carry kNameLineColour; bodies carry -1.
  const std::vector<EditorRun> runs = groupEditorRuns(params);
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[2].text, sjisText("＋先生@6.12\r\n"));
  EXPECT_EQ(runs[2].colour, kNameLineColour);
  EXPECT_EQ(runs[3].text, sjisText("う\r\n\r\n"));
  EXPECT_EQ(runs[3].colour, -1);

  // Formatting honours the count against the messages present. A count of 0 or below gives
  // nothing. A huge count stops at the one message present. A count of 1 drops the second message.
  // "2" with no comma is one empty message.
  struct Bounded {
    const char* params;
    int count;
    const char* text;
  } bounded[] = {
      {"0,a@1.-1\nx", 0, ""},
      {"-3,a@1.-1\nx", 0, ""},
      {"2147483647,a@1.-1\nx", 1, "a@1.-1\r\nx\r\n\r\n"},
      {"1,a@1.-1\nx\fb@2.-1\ny", 1, "a@1.-1\r\nx\r\n\r\n"},
      {"2", 1, "\r\n\r\n\r\n"},
  };
  for (const Bounded& b : bounded) {
    SCOPED_TRACE(b.params);
    const FormattedGroupText out = formatGroupText(b.params);
    EXPECT_EQ(out.messageCount, b.count);
    EXPECT_EQ(out.text, FCString(b.text));
  }
}

TEST(MessageGroupText, SplitPositions) {
  // Five messages; their name lines are lines 0, 3, 6, 10 and 13.
  const std::string text = sjis("A\na\n\nB\nb\n\nC\nc1\nc2\n\nD\nd\n\nE\ne\n\n");
  struct Case {
    int caretLine;
    int kept;
  } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {8, 3}, {9, 3}, {13, 4}, {99, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caretLine);
    EXPECT_EQ(splitGroupAtLine(text, c.caretLine), c.kept);
  }
  // CR LF line ends and blank-looking lines count as the parser counts them.
  EXPECT_EQ(splitGroupAtLine("A\r\na\r\n  \r\nB\r\nb\r\n", 4), 2);
}

}  // namespace

}  // namespace yumetsu
