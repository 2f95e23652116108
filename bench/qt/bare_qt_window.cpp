// bare_qt_window: the baseline of the editor's start. A Qt application with one plain main
// window of the editor's first size (1280 x 800), a menu bar with one menu and a status bar, as
// every desktop program shows them, and nothing of ours; it ends with status 0 right after the
// window's first paint.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintArea : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu("File")->addAction("Exit");
  window.statusBar()->showMessage(" ");
  window.setCentralWidget(new FirstPaintArea);
  window.resize(1280, 800);
  window.show();
  return application.exec();
}
