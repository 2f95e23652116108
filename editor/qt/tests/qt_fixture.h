#pragma once
// What the dialog tests share: one QApplication per test suite on the offscreen platform,
// CP932 literals, a launcher that records instead of starting, and a way to press a button of
// a modal window once its event loop runs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.h"
#include "core/fc_string.h"
#include "core/launcher.h"

namespace yumetsu {

inline FCString sj(std::string_view utf8) {
  return FCString(std::string_view(utf8ToCp932(utf8).text));
}

class QtDialogTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "editor_qt_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() { application_.reset(); }

  // Once the next modal loop runs: act on the visible top-level window of type Window.
  template <class Window>
  static void whenShown(std::function<void(Window&)> act) {
    QTimer::singleShot(0, [act] {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) {
          act(*window);
          return;
        }
      ADD_FAILURE() << "no window shown";
    });
  }

  // Clicks the button of window whose text is label (UTF-8), near its left edge, where a radio
  // button's indicator is.
  static void press(QWidget& window, const char* label) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
      if (button->text() == QString::fromUtf8(label)) {
        const QPoint near(std::min(button->width() / 2, 6), button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, near);
        return;
      }
    ADD_FAILURE() << "no button " << label;
  }

private:
  static inline std::unique_ptr<QApplication> application_;
};

// Records what would be started and opened.
class RecordingLauncher final : public Launcher {
public:
  struct Start {
    std::string program;
    std::vector<std::string> args;
    std::string folder;
  };
  std::vector<Start> started;
  std::vector<std::string> addresses;

  bool startProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workingFolder) override {
    started.push_back({program, args, workingFolder});
    return true;
  }
  bool openAddress(const std::string& address) override {
    addresses.push_back(address);
    return true;
  }
};

}  // namespace yumetsu
