#pragma once
// QtUiServices: the editor's UiServices with Qt dialogs. Questions the message dialog offers go
// through MessageDialog (the texts' "⊆" "⊇" markup drawn); the others (OK/Cancel, the retry
// boxes) through a plain message box with the same texts, markup removed. Choosers are Qt's
// file, folder and colour dialogs; addresses and programs go through the Launcher port (only
// http(s) addresses, never a shell); help pages open with the desktop's handler for files;
// timers are QTimers running on the caller's event loop.

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>

#include "core/fc_string.h"
#include "editor/model/ui_services.h"

class QTimer;
class QWidget;

namespace yumetsu {

class Launcher;

// A chooser filter of name and pattern pairs ("プロジェクト,*.rpj,全て,*.*", patterns joined by
// ";") in Qt's form ("プロジェクト (*.rpj);;全て (*.*)"). A text without "," is taken as it is;
// an empty one gives every file.
QString qtFileFilter(const FCString& filter);

class QtUiServices final : public UiServices {
public:
  // helpFolder: the stored path of the help folder, for the addresses of messages. launcher
  // must outlive this.
  QtUiServices(Launcher& launcher, FCString helpFolder);
  ~QtUiServices() override;

  // The window the dialogs belong to (centred on it, modal to it); null: none.
  void setParentWidget(QWidget* parent) { parent_ = parent; }
  QWidget* parentWidget() const { return parent_; }

  int ask(const FCString& title, const FCString& text, PromptButtons buttons,
          PromptKind kind) override;
  CopyQueryAnswer askOverwrite(const FCString& source, const FCString& destination) override;
  std::optional<FCString> pickFile(const FilePickRequest& request) override;
  std::optional<FCString> pickFolder(const FCString& prompt, const FCString& startFolder) override;
  std::optional<int32_t> pickColour(int32_t initial) override;
  void openWebAddress(const FCString& address) override;
  void openHelpPage(const FCString& page) override;
  bool startProgram(const std::vector<FCString>& argv, const FCString& folder) override;
  TimerId startTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void stopTimer(TimerId timer) override;

private:
  Launcher& launcher_;
  FCString helpFolder_;
  QPointer<QWidget> parent_;
  QObject timerOwner_;  // owns the running timers; a stopped one is deleted by the event loop
  std::map<TimerId, QTimer*> timers_;
  TimerId lastTimer_ = 0;
};

}  // namespace yumetsu
