/*
 * Implements UiServices with Qt. ask sends a prompt to MessageDialog when messageBoxForPrompt
 * builds a form for it, and otherwise to askPlain's QMessageBox. The choosers convert CP932 paths
 * to native ones on the way in and back on the way out, and return nothing on cancel. Programs and
 * web addresses reach the Launcher as UTF-8. Each timer is a QTimer owned by timerOwner_ and kept
 * in timers_ under the id startTimer returns, which stopTimer takes.
 */
#include "editor/qt/qt_ui_services.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <string>
#include <utility>

#include "core/encoding.h"
#include "core/launcher.h"
#include "core/native_path.h"
#include "editor/model/message_box_form.h"
#include "editor/qt/message_dialog.h"
#include "editor/qt/overwrite_dialog.h"
#include "editor/qt/qt_text.h"
#include "media/markup.h"

namespace yumetsu {

namespace {

struct PlainButton {
  int answer;
  QMessageBox::StandardButton button;
  const char* label;  // UTF-8
};

// The buttons of the questions the message dialog does not offer.
constexpr PlainButton kPlainButtons[] = {
    {kAnswerOk, QMessageBox::Ok, "OK"},
    {kAnswerRetry, QMessageBox::Retry, "再試行"},
    {kAnswerCancel, QMessageBox::Cancel, "キャンセル"},
};

// Any button set other than RetryCancel and OkCancel gets OK alone.
std::vector<int> plainAnswers(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::RetryCancel: return {kAnswerRetry, kAnswerCancel};
    case PromptButtons::OkCancel: return {kAnswerOk, kAnswerCancel};
    default: return {kAnswerOk};
  }
}

QMessageBox::Icon iconOf(PromptKind kind) {
  switch (kind) {
    case PromptKind::Warning: return QMessageBox::Warning;
    case PromptKind::Error: return QMessageBox::Critical;
    case PromptKind::Question: return QMessageBox::Question;
    // Information leaves the switch for the shared return, which also covers any value outside the
    // enum.
    case PromptKind::Information: break;
  }
  return QMessageBox::Information;
}

// A plain message box with the texts of a question; the answer of the pressed button, the
// safe answer when it is closed.
int askPlain(const FCString& title, const FCString& text, PromptButtons buttons, PromptKind kind,
             QWidget* parent) {
  QMessageBox box(iconOf(kind), toQt(title),
                  toQt(plainText(parseMarkup(text.view(), messageDelimiters()))),
                  QMessageBox::NoButton, parent);
  std::map<QAbstractButton*, int> answers;
  // Buttons are added in the order plainAnswers gives; the answers map ties each added button back
  // to its answer.
  for (int answer : plainAnswers(buttons))
    for (const PlainButton& plain : kPlainButtons)
      if (plain.answer == answer) {
        QAbstractButton* button = box.addButton(plain.button);
        button->setText(QString::fromUtf8(plain.label));
        answers[button] = answer;
      }
  box.exec();
  auto pressed = answers.find(box.clickedButton());
  return pressed != answers.end() ? pressed->second : safeAnswer(buttons);
}

std::string utf8Of(const FCString& cp932) {
  TextConversion utf8 = cp932ToUtf8(cp932.view());
  // A text with no UTF-8 form becomes an empty string.
  return utf8 ? utf8.text : std::string();
}

}  // namespace

QString qtFileFilter(const FCString& filter) {
  const QString text = toQt(filter);
  if (text.isEmpty()) return {};
  // Example: "A,*.a;*.b,B,*.*" splits into four parts and gives "A (*.a *.b);;B (*.*)". A trailing
  // name without patterns is dropped, because a pair starts only where i + 1 is in range.
  if (!text.contains(QLatin1Char(','))) return text;
  const QStringList parts = text.split(QLatin1Char(','));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Empty pieces from ";;" or a trailing ";" are skipped before the patterns are joined with
    // spaces.
    const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(' ');
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

QtUiServices::QtUiServices(Launcher& launcher, FCString helpFolder)
    : launcher_(launcher), helpFolder_(std::move(helpFolder)) {}

QtUiServices::~QtUiServices() = default;

int QtUiServices::ask(const FCString& title, const FCString& text, PromptButtons buttons,
                      PromptKind kind) {
  std::optional<MessageBoxForm> form = messageBoxForPrompt(title, text, buttons);
  if (!form) return askPlain(title, text, buttons, kind, parent_);
  MessageDialog dialog(std::move(*form), helpFolder_, *this, parent_);
  return dialog.ask();
}

CopyQueryAnswer QtUiServices::askOverwrite(const FCString& source, const FCString& destination) {
  OverwriteDialog dialog(source, destination, parent_);
  return dialog.ask();
}

std::optional<FCString> QtUiServices::pickFile(const FilePickRequest& request) {
  const QString title = toQt(request.title);
  const QString start = pathToQt(request.startFolder);
  const QString filter = qtFileFilter(request.filter);
  const QString chosen = request.forSaving
                             ? QFileDialog::getSaveFileName(parent_, title, start, filter)
                             : QFileDialog::getOpenFileName(parent_, title, start, filter);
  // An empty result means the dialog was cancelled.
  if (chosen.isEmpty()) return std::nullopt;
  return pathFromQt(chosen);
}

std::optional<FCString> QtUiServices::pickFolder(const FCString& prompt,
                                                 const FCString& startFolder) {
  const QString chosen =
      QFileDialog::getExistingDirectory(parent_, toQt(prompt), pathToQt(startFolder));
  if (chosen.isEmpty()) return std::nullopt;
  return folderFromQt(chosen);
}

std::optional<int32_t> QtUiServices::pickColour(int32_t initial) {
  const auto bgr = static_cast<uint32_t>(initial);
  // The int holds red in the low byte, then green, then blue: 0x00332211 opens the dialog at red
  // 0x11, green 0x22, blue 0x33.
  const QColor chosen =
      QColorDialog::getColor(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF), parent_);
  // A cancelled colour dialog returns an invalid colour.
  if (!chosen.isValid()) return std::nullopt;
  // Packs the colour back in the same byte order, so a pick with no change returns initial when
  // its top byte is zero.
  return static_cast<int32_t>(static_cast<uint32_t>(chosen.red()) |
                              static_cast<uint32_t>(chosen.green()) << 8 |
                              static_cast<uint32_t>(chosen.blue()) << 16);
}

void QtUiServices::openWebAddress(const FCString& address) {
  const std::string utf8 = utf8Of(address);
  // The address must pass isWebAddress in its UTF-8 form; otherwise nothing happens and nothing is
  // reported.
  if (isWebAddress(utf8)) launcher_.openAddress(utf8);
}

void QtUiServices::openHelpPage(const FCString& page) {
  // The page is already confined to the help folder; only an existing file is opened.
  const QString native = pathToQt(page);
  // A page with no native form gives an empty string and is skipped, like a missing file.
  if (!native.isEmpty() && QFileInfo(native).isFile())
    QDesktopServices::openUrl(QUrl::fromLocalFile(native));
}

bool QtUiServices::startProgram(const std::vector<FCString>& argv, const FCString& folder) {
  // argv[0] is the program; the rest are its arguments.
  if (argv.empty()) return false;
  NativePath program = toNativePath(argv.front());
  if (!program) return false;
  std::vector<std::string> args;
  for (size_t i = 1; i < argv.size(); ++i) {
    TextConversion arg = cp932ToUtf8(argv[i].view());
    // One unconvertible argument stops the whole start before the launcher is called.
    if (!arg) return false;
    args.push_back(arg.text);
  }
  std::string working;
  // An empty folder is passed to the launcher as an empty working folder.
  if (!folder.empty()) {
    NativePath native = toNativePath(folder);
    if (!native) return false;
    working = native.path;
  }
  return launcher_.startProgram(program.path, args, working);
}

UiServices::TimerId QtUiServices::startTimer(std::chrono::milliseconds interval,
                                             std::function<void()> tick) {
  // timerOwner_ parents every timer, so timers that are never stopped are deleted with this
  // object.
  auto* timer = new QTimer(&timerOwner_);
  // The timer is the connection's context, so the tick's connection goes when the timer is
  // deleted.
  QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
  timer->start(static_cast<int>(interval.count()));
  // Ids start at 1 and grow by one per timer, so later timers do not reuse an id.
  timers_[++lastTimer_] = timer;
  return lastTimer_;
}

void QtUiServices::stopTimer(TimerId timer) {
  auto running = timers_.find(timer);
  // An unknown or already stopped id is ignored.
  if (running == timers_.end()) return;
  // A tick may stop its own timer: the QTimer goes when its signal has returned.
  running->second->stop();
  running->second->deleteLater();
  // Erasing at once makes a second stopTimer with the same id a no-op, even before deleteLater
  // runs.
  timers_.erase(running);
}

}  // namespace yumetsu
