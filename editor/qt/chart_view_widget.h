#pragma once
// ChartViewWidget: the chart view's window. It shows the ChartView's back buffer and turns Qt's
// size, pointer, wheel, key and timer events into ChartView and ChartNavigation calls; after
// each event it brings the picture up to date, and while a fade or the tip timer runs it does
// so about every 16 ms.
//
// Chart coordinates are the widget's logical pixels. On a high-density screen the back buffer
// is scaled by the device pixel ratio without smoothing, so boxes and text stay sharp-edged.

#include <QTimer>
#include <QWidget>

#include "editor/model/chart_navigation.h"
#include "editor/model/chart_view.h"
#include "media/viewport_presenter.h"

namespace yumetsu {

class ChartViewWidget : public QWidget, public ViewportPresenter {
  Q_OBJECT

public:
  // view and navigation must outlive the widget; navigation works on view's state and
  // overlays. The widget becomes view's presenter until it is destroyed.
  ChartViewWidget(ChartView& view, ChartNavigation& navigation, QWidget* parent = nullptr);
  ~ChartViewWidget() override;

  using QWidget::show;
  // A finished rectangle of the back buffer: the widget repaints target.
  void show(const FCVSurface24& backBuffer, const FCRect& source, const FCRect& target) override;

  // Brings the picture up to date (ChartView::refresh) and runs the animation timer while the
  // view is animating.
  void refresh();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // The hand cursor over a node, the arrow elsewhere.
  void showHand(bool hand);

  ChartView& view_;
  ChartNavigation& navigation_;
  QTimer animation_;
  int wheelRemainder_ = 0;  // eighths of a degree not yet a whole notch
  bool hand_ = false;
};

}  // namespace yumetsu
