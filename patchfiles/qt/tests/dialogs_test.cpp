// The dialogs' wiring, offscreen: buttons reach the run, texts reach the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/testing/temp_dir.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/qt/information_box.h"
#include "patchfiles/qt/qt_update_ui.h"
#include "patchfiles/qt/question_dialog.h"
#include "patchfiles/qt/update_dialog.h"
#include "patchfiles/tests/fakes.h"

namespace patchfiles {
namespace {

using patchfiles_testing::FakeKeyStore;
using patchfiles_testing::folderOf;
using patchfiles_testing::RecordingLauncher;
using patchfiles_testing::sjis;
using yumetsu::TempDir;

// The fixture owns one QApplication for the whole suite, on the offscreen platform so the dialogs
// need no display.
class QtDialogs : public ::testing::Test {
protected:
  // The last setenv argument 0 keeps any QT_QPA_PLATFORM already set in the environment.
  static void SetUpTestSuite() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps references to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "patchfiles_qt_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() { application_.reset(); }

  // Finds a child widget by object name and records a failure when it is missing, still returning
  // null so callers can ASSERT before using it.
  template <class T>
  static T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  static std::unique_ptr<QApplication> application_;
};

std::unique_ptr<QApplication> QtDialogs::application_;

// The script has format 101, title Game and version 2. The version is stored under key version of
// ver.rnf (type 4), and the install folder is given directly (type 1). After the D line comes one
// operation, which the log shows as a MKDIR of made.
TEST_F(QtDialogs, UpdateDialogButtonsDriveTheRun) {
  TempDir dir;
  const std::filesystem::path install = dir.path() / "install";
  std::filesystem::create_directories(install);
  dir.write("install/ver.rnf", "version=1\n");
  dir.write("patch/patchFiles.dat",
            "C=101\nT=Game\nV=2\nU=4;ver.rnf;version\nI=1;" + install.string() + "/\nD\nm;made\n");
  RecordingLauncher launcher;
  FakeKeyStore keys;
  QtUpdateUi ui(launcher, versionLine("1,2,3,4"));
  UpdateRun run({folderOf(dir.path() / "patch"), ExecPermission::AskFirst, {}}, ui, keys, launcher);
  // prepare must stop at Waiting for the dialog to offer the OK that starts the update.
  ASSERT_EQ(run.prepare(), RunPhase::Waiting);

  int aboutShown = 0;
  UpdateDialog dialog(run, [&] { ++aboutShown; });
  ui.attach(&dialog);
  dialog.show();
  auto* status = child<QLabel>(dialog, "status");
  auto* log = child<QPlainTextEdit>(dialog, "log");
  auto* ok = child<QPushButton>(dialog, "okButton");
  auto* cancel = child<QPushButton>(dialog, "cancelButton");
  auto* about = child<QPushButton>(dialog, "aboutButton");
  ASSERT_TRUE(status && log && ok && cancel && about);
  EXPECT_EQ(dialog.windowTitle(), "patchFiles");
  EXPECT_EQ(cancel->text(), QString::fromUtf8("ｷｬﾝｾﾙ"));
  EXPECT_EQ(status->text(), QString::fromUtf8("ＯＫを押すと、Gameのアップデートを開始します。"));
  EXPECT_TRUE(cancel->isEnabled());

  about->click();
  EXPECT_EQ(aboutShown, 1);

  // The first OK runs the whole update inside the click, so the run is Finished when click returns
  // and only OK stays enabled.
  ok->click();
  EXPECT_EQ(run.phase(), RunPhase::Finished);
  EXPECT_EQ(status->text(), QString::fromUtf8("Gameのアップデートを終了しました。"));
  EXPECT_EQ(log->toPlainText(), QString::fromStdString("MKDIR: " + install.string() + "/made\n") +
                                    QString::fromUtf8("ＯＫを押すと終了します。"));
  EXPECT_TRUE(std::filesystem::is_directory(install / "made"));
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(cancel->isEnabled());

  // The second OK closes the dialog as accepted, and only then does ver.rnf hold the script's
  // version 2.
  ok->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(run.outcome(), RunOutcome::Updated);
  EXPECT_EQ(TempDir::read((install / "ver.rnf").string()), "version=2\n");
  ui.attach(nullptr);
}

// The site question is asked on every click, and the address is opened only when the answer is
// yes.
TEST_F(QtDialogs, InformationBoxOpensItsSiteOnlyAfterYes) {
  RecordingLauncher launcher;
  std::vector<std::string> questions;
  bool answer = false;
  auto ask = [&](const FCString& title, const FCString& text) {
    questions.push_back(title.str() + "|" + text.str());
    return answer;
  };
  InformationBox box(FCString(sjis("patchFilesについて").c_str()), FCString("text"),
                     SiteLink{"https://example.org/", ""}, versionLine("1,2,3,4"), ask, launcher);
  box.show();
  auto* site = child<QPushButton>(box, "siteButton");
  auto* version = child<QLabel>(box, "versionLine");
  ASSERT_TRUE(site && version);
  EXPECT_EQ(box.windowTitle(), QString::fromUtf8("patchFilesについて"));
  EXPECT_EQ(version->text(), "patchFiles ver. 1.23  rev. 4");
  EXPECT_EQ(child<QLabel>(box, "siteCaption")->text(),
            QString::fromUtf8("メーカーのウェッブサイトを表示する"));
  EXPECT_EQ(site->text(), "GO -> https://example.org/");
  EXPECT_EQ(child<QPlainTextEdit>(box, "text")->toPlainText(), "text");

  site->click();
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(launcher.opened.empty()) << "no means nothing is opened";
  answer = true;
  site->click();
  EXPECT_EQ(launcher.opened, (std::vector<std::string>{"https://example.org/"}));

  // A file: address is not http or https, so the site button is disabled.
  InformationBox noSite(FCString("t"), FCString("x"), SiteLink{"file:///bin/sh", ""}, FCString(),
                        ask, launcher);
  EXPECT_FALSE(child<QPushButton>(noSite, "siteButton")->isEnabled());
}

TEST_F(QtDialogs, QuestionAndInformationBoxesAnswerThroughTheirButtons) {
  // The text is given in CP932, the form FCString holds, and the label shows it converted for Qt.
  QuestionDialog question(FCString("Title"), FCString(sjis("続けますか？").c_str()));
  auto* yes = child<QPushButton>(question, "yesButton");
  auto* no = child<QPushButton>(question, "noButton");
  ASSERT_TRUE(yes && no);
  EXPECT_EQ(yes->text(), QString::fromUtf8("はい"));
  EXPECT_EQ(no->text(), QString::fromUtf8("いいえ"));
  EXPECT_EQ(child<QLabel>(question, "text")->text(), QString::fromUtf8("続けますか？"));
  // exec blocks in its own event loop, so the click is queued with a zero timer and fires once
  // that loop runs.
  QTimer::singleShot(0, yes, &QPushButton::click);
  EXPECT_EQ(question.exec(), QDialog::Accepted);

  // The UI port's boxes are modal and return once answered.
  RecordingLauncher launcher;
  QtUpdateUi ui(launcher, FCString());
  // While ask waits, its QuestionDialog is the active modal widget.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    box->findChild<QPushButton*>("noButton")->click();
  });
  EXPECT_FALSE(ui.ask(FCString("T"), FCString("Q")));
  // inform returns only after its OK closes the information box; SiteLink{} gives a box with no
  // site.
  QTimer::singleShot(
      0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("okButton")->click(); });
  ui.inform(FCString("T"), FCString("I"), SiteLink{});
}

}  // namespace
}  // namespace patchfiles
