/*
 * Checks the message catalog: entries addressed by group and number, their exact CP932 bytes, the
 * single-pass filling of "%1", and the show and ask calls that hand composed texts to a prompter.
 * Expected bytes come from iconv rather than from the code under test, so a wrong table entry
 * cannot also produce its own expectation. ScriptedPrompter gives back its scripted answers in
 * order and records each question's title, text and buttons, which the tests read back through
 * asked(). Groups or numbers outside the table must show nothing and give a fallback answer.
 */
#include "core/message_catalog.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "core/testing/scripted_prompter.h"

namespace yumetsu {

namespace {

// The expected CP932 bytes of a UTF-8 text, converted independently of the code under test.
std::string cp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  // The buffer is ample, since no character takes more bytes in CP932 than in UTF-8; the unused
  // tail is cut off after the conversion.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* o = out.data();
  size_t outLeft = out.size();
  // iconv advances in and o and counts down inLeft and outLeft; it returns (size_t)-1 when a
  // character has no CP932 form, which fails the test.
  size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1)) << utf8;
  // outLeft is the part left unwritten, so this keeps exactly the converted bytes.
  out.resize(out.size() - outLeft);
  return out;
}

// Every composed message and prompt in this file carries this title.
const std::string kTitle = cp932("ゆめつぐ Manager");

TEST(MessageCatalog, GroupSizesAndEmptyEntries) {
  // Group g holds numbers 0 to sizes[g] - 1, and nonEmpty[g] of them have text; an empty entry
  // still exists and gives an empty string.
  const int sizes[] = {130, 9, 20, 7, 7};
  const int nonEmpty[] = {126, 9, 8, 2, 1};
  for (int g = 0; g < 5; ++g) {
    ASSERT_EQ(messageGroupSize(g), sizes[g]) << "group " << g;
    int filled = 0;
    for (int n = 0; n < sizes[g]; ++n) filled += messageText(g, n)->empty() ? 0 : 1;
    EXPECT_EQ(filled, nonEmpty[g]) << "group " << g;
  }
  // Groups outside 0 to 4 report size 0 instead of failing.
  EXPECT_EQ(messageGroupSize(5), 0);
  EXPECT_EQ(messageGroupSize(-1), 0);
  // Outside a group, messageText gives a false result rather than an empty text: 130 is one past
  // group 0's last number, and 7 is one past group 4's.
  EXPECT_FALSE(messageText(0, 130));
  EXPECT_FALSE(messageText(0, -1));
  EXPECT_FALSE(messageText(4, 7));
  // Group 0's four empty entries are its last four, matching 126 filled out of 130.
  for (int n : {126, 127, 128, 129}) EXPECT_EQ(*messageText(0, n), "") << n;
  for (int n : {0, 9, 17, 18, 19}) EXPECT_EQ(*messageText(2, n), "") << n;
}

// Texts byte for byte, including those with quotes, backslashes, a leading line break,
// full-width signs and the catalog's markup.
TEST(MessageCatalog, TextsAreExactCp932) {
  struct Case {
    int group, number;
    const char* utf8;
  } cases[] = {
      {0, 0, "指定されたエラーコード:%1-%2にはメッセージがありません"},
      {0, 5, "要求されたID %1 に対応する履歴ファイルがありません。"},
      {0, 8, "０～２のキーワードはシステムに予約されていて変更することができません。"},
      {0, 55,
       "「質問の概要」の中に半角のカンマ\"⊆0xFF0000⊇,⊆-1⊇\"を利用することは出来ません。\n"
       "全角のカンマに置き換えますか？"},
      {0, 72,
       "トランジションが１つも定義されていません。\nproject\\settings\\def.mask.txt および、"
       "project\\settings\\def.transition.txtを確認して下さい。"},
      {0, 98,
       "指定されたプロジェクト名\n⊆0x0000E0⊇%1⊆-1⊇\nには、ファイル名に利用できない文字が使われて"
       "います。ファイル名に使用できない文字は次の通りです。\n⊆0xE00000⊇\\ / : * ? \" < > | + , "
       "; = [ ] ⊆-1⊇"},
      {0, 100,
       "\nロードしたプロジェクトに登録されていフォルダが、現在の環境と異なっています。このままＯＫを"
       "押すと現在の環境に合わせた設定が行われます。"},
      {0, 120,
       "指定されたプロジェクトに必要なパス長： ⊆0xD00000,B⊇%1⊆N,-1⊇ 文字\n指定されたプロジェクト"
       "名およびプロジェクト作成フォルダでは、最終的なパスが長すぎて正しくプロジェクトを作成すること"
       "が出来ません。\n⊆0x0000E0⊇プロジェクト名は４０文字以下にして、作成するプロジェクトは\"c:\\"
       "ym_projects\\\"のように、なるべく浅いパスを指定する⊆-1⊇ ことをお勧めします。全体のパス長は"
       "256文字未満にしなければなりません。"},
      {0, 125, "ドロップされたデータは、darod-ezezirではないか、壊れています。"},
      {1, 6, "簡易指定されていますが、設定する方法が指定されていません。"},
      {2, 15, "scene001をダブルクリックすると――"},
      {3, 2, "この場で未定義のメッセージIDを定義しますか？"},
      {4, 1, "「開始」をダブルクリックすると、\nシーンチャートへ移動します。"},
  };
  // Each UTF-8 expectation goes through the iconv helper, so the comparison is on CP932 bytes; the
  // ⊆…⊇ markup, quotes and backslashes must come out unchanged.
  for (const Case& c : cases)
    EXPECT_EQ(*messageText(c.group, c.number), cp932(c.utf8)) << c.group << "-" << c.number;
}

TEST(MessageCatalog, ComposeFillsEveryPlaceholderOnce) {
  struct Case {
    int group, number;
    // nullopt means no insert at all, which leaves "%1" in place; an empty insert removes the
    // placeholder instead.
    std::optional<std::string> insert;
    const char* expected;
  } cases[] = {
      {0, 5, "3", "要求されたID 3 に対応する履歴ファイルがありません。"},
      // "%2" is never filled.
      {0, 0, "x", "指定されたエラーコード:x-%2にはメッセージがありません"},
      // Both "%1" of entry 14 are replaced; the "%1" inside the insert stays as it is.
      {0, 14, "表%1",
       "表%1は、システムに登録されていないキャラクターです。\nメニューから「⊆0x0000D0⊇設定 "
       "(S)ettings⊆-1⊇」-「⊆0x0000D0⊇2.キャラの設定...(C)⊆-1⊇」を実行して、表%1をシステムに登録"
       "してから音声合成を行って下さい。"},
      // No insert: the text is unchanged.
      {0, 5, std::nullopt, "要求されたID %1 に対応する履歴ファイルがありません。"},
      {0, 5, "", "要求されたID  に対応する履歴ファイルがありません。"},
      {3, 0, "x", ""},
  };
  for (const Case& c : cases) {
    // Inserts are converted like the texts, so the double-byte "表" in one of them is passed as
    // CP932.
    std::optional<std::string> insert = c.insert ? std::optional(cp932(*c.insert)) : std::nullopt;
    ComposedMessage m = composeMessage(c.group, c.number, insert);
    // Even an empty entry, such as group 3 number 0, composes to kind Text with an empty text.
    EXPECT_EQ(m.kind, MessageKind::Text);
    EXPECT_EQ(m.title.str(), kTitle);
    EXPECT_EQ(m.text.str(), cp932(c.expected)) << c.group << "-" << c.number;
  }
}

TEST(MessageCatalog, ComposeOutsideTheTable) {
  // The group is judged first: group 5 or -1 gives NoGroup whatever the number, while a number
  // outside an existing group gives NoEntry, with an empty text.
  EXPECT_EQ(composeMessage(5, 0, "x").kind, MessageKind::NoGroup);
  EXPECT_EQ(composeMessage(-1, 0, "x").kind, MessageKind::NoGroup);
  EXPECT_EQ(composeMessage(0, 130, "x").kind, MessageKind::NoEntry);
  EXPECT_EQ(composeMessage(1, -1, "x").kind, MessageKind::NoEntry);
  EXPECT_TRUE(composeMessage(0, 130, "x").text.empty());
}

// One pass, left to right: adjacent and overlapping-looking placeholders, inserts that hold
// placeholders themselves.
TEST(MessageCatalog, ReplacementIsOnePass) {
  struct Case {
    const char* text;
    const char* insert;
    const char* expected;
  } cases[] = {
      {"%1%1%", "ab", "abab%"}, {"%%11", "x", "%x1"}, {"%1", "%1%1", "%1%1"},
      {"%2%", "x", "%2%"},      {"", "x", ""},
  };
  // In "%%11" the first "%" is not followed by "1" and stays, then "%1" becomes "x", leaving
  // "%x1". A trailing lone "%" and "%2" are kept, and inserted text is never scanned again.
  for (const Case& c : cases)
    EXPECT_EQ(replacePlaceholder(c.text, c.insert).str(), c.expected) << c.text;
}

TEST(MessageCatalog, ShowOperationsUseTheInformationDialog) {
  ScriptedPrompter prompter{kAnswerOk, kAnswerOk};
  // The entry number comes first and the group after it; showMessageWithTitle puts the title
  // between them.
  showMessage(5, 0, "3", prompter);
  showMessageWithTitle(5, "T", 0, prompter);
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[0].title, kTitle);
  EXPECT_EQ(prompter.asked()[0].text, cp932("要求されたID 3 に対応する履歴ファイルがありません。"));
  EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::Ok);
  // showMessageWithTitle shows the stored text without filling "%1".
  EXPECT_EQ(prompter.asked()[1].title, "T");
  EXPECT_EQ(prompter.asked()[1].text,
            cp932("要求されたID %1 に対応する履歴ファイルがありません。"));
  EXPECT_EQ(prompter.asked()[1].buttons, PromptButtons::Ok);
}

TEST(MessageCatalog, AskOperationsReturnTheAnswer) {
  ScriptedPrompter prompter{kAnswerYes, kAnswerNo, kAnswerYes, kAnswerCancel};
  // askMessage takes number 66 of group 0 and a fallback answer; the prompter's first scripted
  // answer, Yes, is what comes back.
  EXPECT_EQ(askMessage(66, 0, kAnswerNo, prompter), kAnswerYes);
  EXPECT_EQ(askMessageWithText(16, "12", prompter), kAnswerNo);
  EXPECT_EQ(askMessageWithNumber(49, -320, prompter), kAnswerYes);
  EXPECT_EQ(askBeforeExit(prompter), kAnswerCancel);
  const auto& asked = prompter.asked();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].text, cp932("プロジェクトを保存しますか？"));
  EXPECT_EQ(asked[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(
      asked[1].text,
      cp932("メッセージID 12 に対応する音声は、すでに作成されています。\n上書き編集しますか？"));
  // The number is written as decimal text, sign included, at the start of the message; only that
  // beginning is compared.
  EXPECT_EQ(asked[2].text.rfind(cp932("-320 バイトの文字列を音声合成しようとしています。"), 0), 0u);
  EXPECT_EQ(asked[2].buttons, PromptButtons::YesNo);
  // askBeforeExit asks entry 93 of group 0 with Yes, No and Cancel, and returns the fourth
  // scripted answer.
  EXPECT_EQ(asked[3].text, std::string(*messageText(0, 93)));
  EXPECT_EQ(asked[3].buttons, PromptButtons::YesNoCancel);
  for (const PromptRecord& r : asked) EXPECT_EQ(r.title, kTitle);
}

TEST(MessageCatalog, NothingIsShownOutsideTheTable) {
  ScriptedPrompter prompter;  // any question would throw
  // Number 1 of the missing group 7 asks nothing and returns the fallback it was given, Yes.
  EXPECT_EQ(askMessage(1, 7, kAnswerYes, prompter), kAnswerYes);
  // Number 200 lies past group 0's 130 entries, so the same fallback comes back.
  EXPECT_EQ(askMessage(200, 0, kAnswerYes, prompter), kAnswerYes);
  // askMessageWithText gives No when its number lies outside the table.
  EXPECT_EQ(askMessageWithText(130, "x", prompter), kAnswerNo);
  // Group 5 does not exist, so neither show call reaches the prompter.
  showMessage(0, 5, "x", prompter);
  showMessageWithTitle(0, "T", 5, prompter);
  EXPECT_TRUE(prompter.asked().empty());
}

}  // namespace

}  // namespace yumetsu
