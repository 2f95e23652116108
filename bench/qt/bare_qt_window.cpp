// bare_qt_window: the baseline of the editor's start. A Qt application with one plain window,
// which ends with status 0 right after the window's first paint.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWindow : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  FirstPaintWindow window;
  window.show();
  return application.exec();
}
