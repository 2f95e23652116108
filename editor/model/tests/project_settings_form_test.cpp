// The project settings dialog: every item's label from a known project, each kind of edit
// with its relabel, number reading and the local register clamp, the read-only items, the
// command extension message, the file chooser, and what OK and Cancel do to the modified flag.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/testing/scripted_prompter.h"
#include "editor/model/project_settings_form.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/model/tests/form_fixture.h"
#include "scenario/loomer_project.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

// Items by their place in the tree.
enum Item : size_t {
  // The tests index items() by these values, so their order must match the order in which the form
  // lists its items.
  kName,
  kFolder,
  kPaging,
  kRenumbering,
  kThumbnails,
  kSameKind,
  kCheckOnSelect,
  kPair,
  kCheckOnConnect,
  kRangeDelay,
  kEdgeWidth,
  kExtension,
  kVoiceWarning,
  kCaption,
  kViewWidth,
  kViewHeight,
  kVoices,
  kRegisters,
  kStringRegisters,
  kSystemRegisters,
  kMessageHistory,
  kUserCharacters,
  kExternalCharacters,
  kLocalRegisters,
  kMessages,
  kCgPictures,
  kMusic,
  kAutoDescription,
  // The item count, 28, matching the expected labels below.
  kItemCount
};

// The title the dialog's own messages carry.
constexpr char kManagerTitle[] = "ゆめつぐ Manager";

// A project whose every number differs from the others, so a label showing the wrong setting
// shows the wrong number.
LoomerProject knownProject() {
  // Only these values are set; the rest keep their defaults, such as 4096 registers and an 800x600
  // view, as the expected labels show.
  LoomerProject project;
  project.setLocation(sj("/home/u/demo/"), sj("デモ"));
  project.caption = sj("夢の続き");
  project.externalCharacterFile = "font\\gaiji.tte";
  project.systemRegisters = 2048;
  project.messageHistory = 300;
  project.music = 120;
  project.autoDescriptionThreshold = 12;
  return project;
}

// The decimal text a number edit is expected to open with.
FCString numberText(int32_t value) {
  FCString text;
  text.appendNumber(value);
  return text;
}

// Every item's label as a freshly loaded dialog shows project.
std::vector<std::string> labelsOf(LoomerProject& project) {
  ScriptedUi ui;
  // The edit window always cancels and the ui is local, so loading here changes nothing in the
  // caller's project.
  ProjectSettingsForm form(project, ui, [](SettingEditForm&) { return false; });
  form.load();
  std::vector<std::string> labels;
  for (const SettingsTreeItem& item : form.items()) labels.push_back(utf8(item.label));
  return labels;
}

// The edit dialog of a test: shows what it was given to the test's hand, which fills the
// controls; OK unless the hand says otherwise.
struct EditScript {
  // Each form is copied before hand runs, so it holds the controls as the dialog opened them.
  std::vector<SettingEditForm> shown;  // each dialog as it was opened
  // The default hand presses OK without touching any control.
  std::function<bool(SettingEditForm&)> hand = [](SettingEditForm&) { return true; };

  FormWindow<SettingEditForm> window() {
    return [this](SettingEditForm& form) {
      shown.push_back(form);
      return hand(form);
    };
  }
};

TEST(ProjectSettingsForm, EveryItemIsLabelledWithItsValueUnderItsHeading) {
  LoomerProject project = knownProject();
  ScriptedUi ui;
  EditScript edits;
  ProjectSettingsForm form(project, ui, edits.window());
  form.load();

  std::vector<std::string> headings;
  for (const FCString& heading : ProjectSettingsForm::headings()) headings.push_back(utf8(heading));
  EXPECT_EQ(headings,
            (std::vector<std::string>{"プロジェクトの設定", "ゆめつぐの設定", "yumerunの基本設定",
                                      "yumerunのリソース設定", "ゆめつぐの拡張設定"}));
  // The folder label adds a backslash after the folder's own trailing "/".
  const struct {
    size_t heading;
    const char* label;
  } expected[] = {
      {0, "プロジェクト名 = デモ"},
      {0, "プロジェクトパス = /home/u/demo/\\"},
      {1, "発言後の改ページ = 行う(ADV風)"},
      {1, "メッセージIDの振り直し = 許可する"},
      {1, "OnCursor時にサムネールを表示 = 表示しない"},
      {1, "ノード選択時のノード種調査 = 行う"},
      {1, "ノード選択時のエラーチェック = 行わない"},
      {1, "ノード選択時のペアリングチェック = 行う"},
      {1, "ノード接続時のエラーチェック = 行う"},
      {1, "左ボタンを押し続けた時、範囲選択になるまでの時間(ms) = 200"},
      {1, "ノードの縁だと認識する幅 = 8"},
      {1, "コマンド拡張 = 利用しない"},
      {1, "音声データがないことを警告として出力 = する"},
      {2, "キャプション = 夢の続き"},
      {2, "ビューの幅 = 800"},
      {2, "ビューの高さ = 600"},
      {2, "音声 = なし"},
      {2, "レジスタ数 = 4096"},
      {2, "文字列レジスタ数 = 256"},
      {2, "システムレジスタ数 = 2048"},
      {2, "メッセージ履歴数 = 300"},
      {2, "ユーザー定義キャラ数初期値 = 40"},
      {3, "外字ファイル指定 = font\\gaiji.tte"},
      {3, "ローカルシステムレジスタ数 = 100"},
      {3, "管理するメッセージ数 = 20000"},
      {3, "管理するイベント画像数 = 1000"},
      {3, "管理する音楽数 = 120"},
      {4, "オート記述挿入境界文字数 = 12"},
  };
  ASSERT_EQ(form.items().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].label);
    EXPECT_EQ(form.items()[i].heading, expected[i].heading);
    EXPECT_EQ(utf8(form.items()[i].label), expected[i].label);
  }

  // The opposite value words, from a project with every option bit flipped.
  project.optionBits = ~project.optionBits;
  form.load();
  const std::pair<size_t, const char*> flipped[] = {
      {kPaging, "発言後の改ページ = 行わない(ノベル風)"},
      {kRenumbering, "メッセージIDの振り直し = 禁止する"},
      {kThumbnails, "OnCursor時にサムネールを表示 = 表示する"},
      {kSameKind, "ノード選択時のノード種調査 = 行わない"},
      {kCheckOnSelect, "ノード選択時のエラーチェック = 行う"},
      {kPair, "ノード選択時のペアリングチェック = 行わない"},
      {kCheckOnConnect, "ノード接続時のエラーチェック = 行わない"},
      {kExtension, "コマンド拡張 = 利用する"},
      {kVoiceWarning, "音声データがないことを警告として出力 = しない"},
      {kVoices, "音声 = あり"},
  };
  for (const auto& [item, label] : flipped) EXPECT_EQ(utf8(form.items()[item].label), label);
  // Loading opens no edit dialog and asks nothing.
  EXPECT_TRUE(edits.shown.empty());
  EXPECT_TRUE(ui.asked().empty());
}

TEST(ProjectSettingsForm, SelectingAnItemShowsItsHelp) {
  LoomerProject project = knownProject();
  ScriptedUi ui;
  EditScript edits;
  ProjectSettingsForm form(project, ui, edits.window());
  form.load();
  // Nothing is selected before the first select, so the help is empty.
  EXPECT_TRUE(form.help().empty());
  form.select(kName);
  EXPECT_EQ(utf8(form.help()),
            "プロジェクト名の設定を行います。\nこの値は、projectName.ini/projectName.system.dat "
            "で使用されます。");
  form.select(kExtension);
  EXPECT_EQ(utf8(form.help()), "コマンド拡張を利用する");
  form.select(kAutoDescription);
  EXPECT_EQ(utf8(form.help()),
            "記述と書いていないシナリオをコンバートする際、名前部分にあたる文字数がここで設定"
            "したものよりも大きいと記述を自動挿入します。０で無効です。");
  // Every item has some help text.
  for (size_t item = 0; item < kItemCount; ++item) {
    form.select(item);
    EXPECT_FALSE(form.help().empty()) << item;
  }
}

TEST(ProjectSettingsForm, EachChoiceSetsItsBitAndTheItemTakesItsEditedLabel) {
  const struct {
    size_t item;
    const char* title;
    const char* first;
    const char* second;
    uint32_t bit;
    // For kPaging firstSets is false, so choosing the first choice clears kOptionNovelStyle.
    bool firstSets;  // choosing the first choice sets the bit
    const char* labelAfterFirst;
    const char* labelAfterSecond;
  } cases[] = {
      {kPaging, "発言後の改ページのデフォルト動作設定",
       "次のメッセージを表示する際、指定がなければ改ページする(ADV風)",
       "次のメッセージを表示する際、指定がなければ次の行に表示する(ノベル風)", kOptionNovelStyle,
       false, "発言後の改ページ = 許可する(ADV風)", "発言後の改ページ = 禁止する(ノベル風)"},
      {kRenumbering, "メッセージIDのふり直し制御", "メッセージIDのふり直しを許可する",
       "メッセージIDのふり直しを禁止する", kOptionNoRenumbering, false,
       "メッセージIDの振り直し = 許可する", "メッセージIDの振り直し = 禁止する"},
      {kThumbnails, "OnCursor時のサムネール表示制御", "サムネールを表示する",
       "サムネールを表示しない", kOptionThumbnails, true, "OnCursor時にサムネールを表示 = 表示する",
       "OnCursor時にサムネールを表示 = 表示しない"},
      {kSameKind, "ノード選択時のノード種強調制御", "同じ種類のノードを強調する", "なにもしない",
       kOptionSameKindEmphasis, true, "カレントノード選択時のノード種調査 = 行う",
       "カレントノード選択時のノード種調査 = 行わない"},
      {kCheckOnSelect, "ノード選択時のエラーチェック制御", "全体のエラーチェックを行う",
       "なにもしない", kOptionCheckOnSelect, true, "カレントノード選択時のエラーチェック = 行う",
       "カレントノード選択時のエラーチェック = 行わない"},
      {kPair, "ノード選択時のペアチェック制御", "選択されたノードのペアを強調する", "なにもしない",
       kOptionPairEmphasis, true, "ノード選択時のペアチェック = 行う",
       "ノード選択時のペアチェック = 行わない"},
      {kCheckOnConnect, "ノード接続時のエラーチェック制御", "全体のエラーチェックを行う",
       "なにもしない", kOptionCheckOnConnect, true, "ノード接続時のエラーチェック = 行う",
       "ノード接続時のエラーチェック = 行わない"},
      {kExtension, "コマンド拡張の利用", "利用する", "利用しない", kOptionCommandExtension, true,
       "コマンド拡張 = 利用する", "コマンド拡張 = 利用しない"},
      {kVoiceWarning, "音声データがない場合の警告処理", "警告として出力する",
       "警告として出力しない", kOptionNoVoiceWarning, false,
       "音声データがないことを警告として出力  = する",
       "音声データがないことを警告として出力  = しない"},
      {kVoices, "ゲーム全体の音声の有無", "ゲーム全体で音声を再生しない",
       "ゲームのどこかで音声を再生する", kOptionVoices, false, "音声 = なし", "音声 = あり"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labelAfterFirst);
    LoomerProject project = knownProject();
    // Every bit except the edited one must stay as it was through all three edits.
    const uint32_t otherBits = project.optionBits & ~c.bit;
    const bool setAtFirst = (project.optionBits & c.bit) != 0;
    ScriptedUi ui;
    // Answers the command extension's information message, so that item runs like the others.
    ui.acceptInformation(true);  // the command extension's message
    EditScript edits;
    int choice = 0;
    edits.hand = [&choice](SettingEditForm& edit) {
      edit.chosen = choice;
      return true;
    };
    ProjectSettingsForm form(project, ui, edits.window());
    form.load();
    // The choices 0, 1, 0 make each later dialog open on the choice made just before it.
    for (const int chosen : {0, 1, 0}) {
      choice = chosen;
      EXPECT_TRUE(form.activate(c.item));
      // set is true when the choice and firstSets agree: choice 1 with firstSets true gives false.
      const bool set = (chosen == 0) == c.firstSets;
      EXPECT_EQ((project.optionBits & c.bit) != 0, set) << "choice " << chosen;
      EXPECT_EQ(project.optionBits & ~c.bit, otherBits);
      // The label an edit leaves has its own wording, which can differ from what load shows:
      // kPaging loads as "行う(ADV風)" and is relabelled "許可する(ADV風)".
      EXPECT_EQ(utf8(form.items()[c.item].label),
                chosen == 0 ? c.labelAfterFirst : c.labelAfterSecond);
    }
    ASSERT_EQ(edits.shown.size(), 3u);
    for (const SettingEditForm& shown : edits.shown) {
      EXPECT_EQ(shown.kind, SettingEditKind::TwoChoices);
      EXPECT_EQ(utf8(shown.title), c.title);
      EXPECT_EQ(utf8(shown.choices[0]), c.first);
      EXPECT_EQ(utf8(shown.choices[1]), c.second);
    }
    // Each dialog opens on the choice of the current value.
    EXPECT_EQ(edits.shown[0].chosen, setAtFirst == c.firstSets ? 0 : 1);
    EXPECT_EQ(edits.shown[1].chosen, 0);
    EXPECT_EQ(edits.shown[2].chosen, 1);
    // Only choosing to use command extension says something (twice here).
    EXPECT_EQ(ui.asked().size(), c.item == kExtension ? 2u : 0u);
  }
}

TEST(ProjectSettingsForm, UsingCommandExtensionSaysItIsUnsupported) {
  LoomerProject project = knownProject();
  ScriptedUi ui{kAnswerOk};
  EditScript edits;
  edits.hand = [](SettingEditForm& edit) {
    edit.chosen = 0;  // 利用する
    return true;
  };
  ProjectSettingsForm form(project, ui, edits.window());
  form.load();
  EXPECT_TRUE(form.activate(kExtension));
  EXPECT_NE(project.optionBits & kOptionCommandExtension, 0u);
  EXPECT_EQ(utf8(form.items()[kExtension].label), "コマンド拡張 = 利用する");
  ASSERT_EQ(ui.asked().size(), 1u);
  EXPECT_EQ(utf8(ui.asked()[0].title), kManagerTitle);
  // The question carries the markup as it was written; it is parsed only when the box shows it.
  EXPECT_EQ(utf8(ui.asked()[0].text),
            "コマンド拡張が有効にされました。\n\nコマンド拡張は将来の拡張用に用意されている機能で、"
            "現在ゆめつぐでは、⊆0xD00000,B⊇サポートの対象外⊆N,-1⊇です。\n通常は、コマンド拡張は"
            "「利用しない」でご使用下さい。");
}

TEST(ProjectSettingsForm, NumbersAreReadAsTheFrameworkReadsThemWithoutARangeCheck) {
  const struct {
    size_t item;
    const char* title;
    const char* typed;
    // A pointer to the LoomerProject member that each case edits.
    int32_t LoomerProject::*setting;
    int32_t value;
    const char* label;
  } cases[] = {
      {kRangeDelay, "ドラッグが範囲選択になるまでの時間(ms)", "0x10",
       &LoomerProject::rangeSelectDelay, 16, "設定する時間(ms) = 16"},
      {kEdgeWidth, "ノードの縁だと認識するピクセル数", "0b101", &LoomerProject::edgeWidth, 5,
       "ノードの縁だと認識するピクセル数 = 5"},
      {kRegisters, "通常レジスタの個数設定", "junk", &LoomerProject::registers, 0,
       "通常レジスタ = 0"},
      {kStringRegisters, "文字列レジスタの個数設定", "-7", &LoomerProject::stringRegisters, -7,
       "文字列レジスタ = -7"},
      {kSystemRegisters, "システムレジスタの個数設定", " 12abc", &LoomerProject::systemRegisters,
       12, "システムレジスタ = 12"},
      {kMessageHistory, "メッセージ履歴の個数設定", "99999999", &LoomerProject::messageHistory,
       99999999, "メッセージ履歴 = 99999999"},
      {kUserCharacters, "ユーザー定義キャラ数", "41", &LoomerProject::userCharacterCount, 41,
       "ユーザー定義キャラ数 = 41"},
      {kLocalRegisters, "ローカルシステムレジスタ数の設定", "10",
       &LoomerProject::localSystemRegisters, 10, "ローカルシステムレジスタ = 10"},
      {kMessages, "最大メッセージ数の設定", "0x7FFFFFFF", &LoomerProject::messages, 0x7FFFFFFF,
       "メッセージ = 2147483647"},
      {kCgPictures, "管理するＣＧの最大枚数設定", "2000", &LoomerProject::cgPictures, 2000,
       "ＣＧ = 2000"},
      {kMusic, "管理する音楽の最大曲数設定", "0", &LoomerProject::music, 0, "音楽 = 0"},
      {kAutoDescription, "オート記述挿入境界文字数", "20", &LoomerProject::autoDescriptionThreshold,
       20, "記述と見なす文字数 = 20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    LoomerProject project = knownProject();
    LoomerProject before = project;
    ScriptedUi ui;
    EditScript edits;
    edits.hand = [&](SettingEditForm& edit) {
      edit.text = c.typed;
      return true;
    };
    ProjectSettingsForm form(project, ui, edits.window());
    form.load();
    // activate returns true for a confirmed edit.
    EXPECT_TRUE(form.activate(c.item));
    ASSERT_EQ(edits.shown.size(), 1u);
    EXPECT_EQ(edits.shown[0].kind, SettingEditKind::Number);
    EXPECT_EQ(utf8(edits.shown[0].title), c.title);
    // The dialog opens on the current value's decimal text.
    EXPECT_EQ(edits.shown[0].text, numberText(before.*c.setting));
    EXPECT_EQ(project.*c.setting, c.value);
    EXPECT_EQ(utf8(form.items()[c.item].label), c.label);
    EXPECT_TRUE(ui.asked().empty());
    // Nothing else moved.
    project.*c.setting = before.*c.setting;
    EXPECT_EQ(labelsOf(project), labelsOf(before));
  }
}

// 10 is the lowest count the dialog accepts, which is why the "10" case above passes without a
// message.
TEST(ProjectSettingsForm, ALocalRegisterCountBelowTenBecomesTenAfterAMessage) {
  const struct {
    const char* typed;
    const char* number;  // as the message shows it
  } cases[] = {{"9", "9"}, {"0x5", "5"}, {"-1", "-1"}, {"junk", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    LoomerProject project = knownProject();
    ScriptedUi ui{kAnswerOk};
    EditScript edits;
    edits.hand = [&](SettingEditForm& edit) {
      edit.text = c.typed;
      return true;
    };
    ProjectSettingsForm form(project, ui, edits.window());
    form.load();
    EXPECT_TRUE(form.activate(kLocalRegisters));
    EXPECT_EQ(project.localSystemRegisters, 10);
    EXPECT_EQ(utf8(form.items()[kLocalRegisters].label), "ローカルシステムレジスタ = 10");
    ASSERT_EQ(ui.asked().size(), 1u);
    // This message's title is "information", not the manager title.
    EXPECT_EQ(utf8(ui.asked()[0].title), "information");
    EXPECT_EQ(utf8(ui.asked()[0].text),
              std::string("ローカルなシステムレジスタ数に、") + c.number +
                  "が指定されましたが、ゆめつぐが0～9を予約しているため、10以下の値を設定する"
                  "ことはできません。10に変更します。");
  }
}

TEST(ProjectSettingsForm, TextEditsAndTheExternalCharacterFileChooser) {
  LoomerProject project = knownProject();
  ScriptedUi ui;
  EditScript edits;
  edits.hand = [&](SettingEditForm& edit) {
    // Only the external character item has a file filter, so only it browses; the other items get
    // the typed text.
    if (!edit.fileFilter.empty()) {
      edit.browse(ui);  // cancelled: the box keeps its text
      edit.browse(ui);
    } else {
      edit.text = sj("新しい");
    }
    return true;
  };
  ProjectSettingsForm form(project, ui, edits.window());
  form.load();

  EXPECT_TRUE(form.activate(kName));
  EXPECT_TRUE(form.activate(kCaption));
  // The first file answer is nullopt, a cancelled chooser, and the second picks the file.
  ui.files = {std::nullopt, sj("data/外字.tte")};
  EXPECT_TRUE(form.activate(kExternalCharacters));
  EXPECT_TRUE(ui.scriptUsedUp());

  ASSERT_EQ(edits.shown.size(), 3u);
  const struct {
    const char* title;
    const char* text;
    const char* filter;
  } shown[] = {{"プロジェクト名の設定", "デモ", ""},
               {"キャプションの設定", "夢の続き", ""},
               {"外字ファイルの設定", "font\\gaiji.tte", "外字ファイル,*.tte,全てのファイル,*.*"}};
  for (size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE(shown[i].title);
    EXPECT_EQ(edits.shown[i].kind, SettingEditKind::Text);
    EXPECT_EQ(utf8(edits.shown[i].title), shown[i].title);
    EXPECT_EQ(utf8(edits.shown[i].text), shown[i].text);
    EXPECT_EQ(utf8(edits.shown[i].fileFilter), shown[i].filter);
  }
  // The file chooser starts in the project folder.
  EXPECT_EQ(edits.shown[2].startFolder, project.folder);

  EXPECT_EQ(project.name, sj("新しい"));
  EXPECT_EQ(project.caption, sj("新しい"));
  EXPECT_EQ(project.externalCharacterFile, sj("data/外字.tte"));
  EXPECT_EQ(project.fileName, sj("デモ.rpj")) << "only the name is edited";
  EXPECT_EQ(utf8(form.items()[kName].label), "プロジェクト名 = 新しい");
  EXPECT_EQ(utf8(form.items()[kCaption].label), "キャプション = 新しい");
  EXPECT_EQ(utf8(form.items()[kExternalCharacters].label), "外字ファイル = data/外字.tte");
}

// Without command extension the folder and both view sizes show a message instead of an edit, so
// activate returns false.
TEST(ProjectSettingsForm, ReadOnlyItemsShowTheirMessageInsteadOfAnEdit) {
  const char* folderMessage =
      "この項目は参照専用です。\nゆめつぐでは、プロジェクトフォルダの位置を設定から変更することは"
      "できません。\nメニューの「⊆B⊇ファイル(F)ile⊆N⊇」-「⊆B⊇プロジェクトを開く...(O)⊆N⊇」から"
      "指定したいプロジェクトを開いて下さい。";
  const char* viewMessage =
      "この項目はゆめつぐ標準では参照専用です。\nゆめつぐでは、ビューのサイズ⊆0xD00000,B⊇800x600"
      "だけがサポートの対象⊆N,-1⊇です。\n\n⊆0x808080⊇プロジェクトでコマンド拡張を有効にすると"
      "サイズを変更できるようになりますが、サポートの対象外となり動作は保証されません⊆-1⊇。";
  LoomerProject project = knownProject();
  const std::vector<std::string> labels = labelsOf(project);
  // One OK for each of the three messages.
  ScriptedUi ui{kAnswerOk, kAnswerOk, kAnswerOk};
  EditScript edits;
  ProjectSettingsForm form(project, ui, edits.window());
  form.load();
  EXPECT_FALSE(form.activate(kFolder));
  EXPECT_FALSE(form.activate(kViewWidth));
  EXPECT_FALSE(form.activate(kViewHeight));
  EXPECT_TRUE(edits.shown.empty());
  ASSERT_EQ(ui.asked().size(), 3u);
  const char* messages[] = {folderMessage, viewMessage, viewMessage};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(utf8(ui.asked()[i].title), kManagerTitle);
    EXPECT_EQ(utf8(ui.asked()[i].text), messages[i]);
  }
  // The project is unchanged.
  EXPECT_EQ(labelsOf(project), labels);
}

TEST(ProjectSettingsForm, WithCommandExtensionTheViewSizeDialogSetsBothSizes) {
  LoomerProject project = knownProject();
  // With command extension on, either view size item opens a single dialog for both sizes.
  project.optionBits |= kOptionCommandExtension;
  ScriptedUi ui;
  EditScript edits;
  edits.hand = [](SettingEditForm& edit) {
    edit.width = "0x400";
    edit.height = "768";
    return true;
  };
  ProjectSettingsForm form(project, ui, edits.window());
  form.load();
  EXPECT_TRUE(form.activate(kViewHeight));
  ASSERT_EQ(edits.shown.size(), 1u);
  EXPECT_EQ(edits.shown[0].kind, SettingEditKind::ViewSize);
  EXPECT_EQ(utf8(edits.shown[0].title), "ビューサイズの設定");
  EXPECT_EQ(utf8(edits.shown[0].explanation), "ゲーム画面の幅と高さを設定します。");
  // The dialog's fields open on 800 and 600; "0x400" is read as 1024.
  EXPECT_EQ(edits.shown[0].width, FCString("800"));
  EXPECT_EQ(edits.shown[0].height, FCString("600"));
  EXPECT_EQ(project.viewWidth, 1024);
  EXPECT_EQ(project.viewHeight, 768);
  // Both labels change after one dialog.
  EXPECT_EQ(utf8(form.items()[kViewWidth].label), "ビューの幅 = 1024");
  EXPECT_EQ(utf8(form.items()[kViewHeight].label), "ビューの高さ = 768");
  EXPECT_TRUE(ui.asked().empty());
}

TEST(ProjectSettingsForm, ACancelledEditChangesNothing) {
  LoomerProject project = knownProject();
  // Command extension is on so that the view sizes open dialogs too; the folder item is skipped
  // because it only shows a message, and no answer is scripted for one.
  project.optionBits |= kOptionCommandExtension;
  const std::vector<std::string> labels = labelsOf(project);
  ScriptedUi ui;
  EditScript edits;
  // Changes every control and then cancels.
  edits.hand = [](SettingEditForm& edit) {
    edit.text = "1";
    edit.chosen = 1 - edit.chosen;
    edit.width = edit.height = "1";
    return false;
  };
  ProjectSettingsForm form(project, ui, edits.window());
  form.load();
  for (size_t item = 0; item < kItemCount; ++item) {
    if (item == kFolder) continue;
    EXPECT_FALSE(form.activate(item)) << item;
  }
  // Each item but the folder opened a dialog, 27 in all, and neither the project nor the shown
  // labels changed.
  EXPECT_EQ(edits.shown.size(), kItemCount - 1);
  EXPECT_EQ(labelsOf(project), labels);
  std::vector<std::string> shownLabels;
  for (const SettingsTreeItem& item : form.items()) shownLabels.push_back(utf8(item.label));
  EXPECT_EQ(shownLabels, labels);
}

TEST(ProjectSettingsDialog, OkMarksTheProjectModifiedAndCancelKeepsConfirmedEdits) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // The session takes its own prompter, and the dialog takes a separate ui.
    ScriptedPrompter prompter;
    ProjectSession session(prompter);
    session.settings() = knownProject();
    ScriptedUi ui;
    const auto typeFifty = [](SettingEditForm& edit) {
      edit.text = "50";
      return true;
    };
    // The form window confirms a music edit of 50 and then returns OK or Cancel for the whole
    // dialog.
    const bool result = runProjectSettingsDialog(
        session, ui,
        [&](ProjectSettingsForm& form) {
          EXPECT_EQ(utf8(form.items()[kMusic].label), "管理する音楽数 = 120");
          EXPECT_TRUE(form.activate(kMusic));
          return ok;
        },
        typeFifty);
    EXPECT_EQ(result, ok);
    // OK marks the session modified and Cancel does not, yet the edit already confirmed inside the
    // dialog stays in both cases.
    EXPECT_EQ(session.modified(), ok);
    EXPECT_EQ(session.settings().music, 50);
  }
}

}  // namespace

}  // namespace yumetsu
