#include "editor/qt/chart_view_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "media/fc_vsurface24.h"

namespace yumetsu {

namespace {

constexpr int kAnimationStepMs = 16;
constexpr int kNotch = 120;  // a wheel notch in eighths of a degree

Modifiers modifiersOf(Qt::KeyboardModifiers keys) {
  return Modifiers{.shift = keys.testFlag(Qt::ShiftModifier),
                   .ctrl = keys.testFlag(Qt::ControlModifier)};
}

FCPoint clientPoint(const QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  return FCPoint(at.x(), at.y());
}

}  // namespace

ChartViewWidget::ChartViewWidget(ChartView& view, ChartNavigation& navigation, QWidget* parent)
    : QWidget(parent), view_(view), navigation_(navigation) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel comes from the back buffer: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  animation_.setInterval(kAnimationStepMs);
  connect(&animation_, &QTimer::timeout, this, &ChartViewWidget::refresh);
  view_.setPresenter(this);
}

ChartViewWidget::~ChartViewWidget() { view_.setPresenter(nullptr); }

void ChartViewWidget::show(const FCVSurface24&, const FCRect&, const FCRect& target) {
  update(QRect(target.left, target.top, target.right - target.left, target.bottom - target.top));
}

void ChartViewWidget::refresh() {
  view_.refresh();
  if (!view_.animating()) {
    animation_.stop();
  } else if (!animation_.isActive()) {
    animation_.start();
  }
}

void ChartViewWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const FCVSurface24& back = view_.backBuffer();
  const QRect area = event->rect().intersected(QRect(0, 0, back.width(), back.height()));
  if (back.empty() || area.isEmpty()) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  // The surface's pixels are blue, green, red, unused: Format_RGB32 on this little-endian
  // machine. Its rows are stored bottom-up, so each row is wrapped and drawn on its own: no
  // pixel is copied on the way, and Qt draws untransformed rows on its fast path (a mirrored
  // whole picture takes its slow transformed one). On a high-density screen Qt enlarges each
  // pixel by the pixel ratio, without smoothing so that edges stay sharp.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QImage row(back.row(y) + area.left() * 4, area.width(), 1,
                     static_cast<qsizetype>(back.stride()), QImage::Format_RGB32);
    painter.drawImage(QPoint(area.left(), y), row);
  }
}

void ChartViewWidget::resizeEvent(QResizeEvent*) {
  view_.resize(width(), height());
  refresh();
}

void ChartViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  navigation_.press(clientPoint(event), modifiersOf(event->modifiers()));
  refresh();
}

void ChartViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons().testFlag(Qt::LeftButton)) {
    navigation_.drag(clientPoint(event), modifiersOf(event->modifiers()));
  } else {
    showHand(navigation_.hover(clientPoint(event), view_.thumbnailsOnHover));
  }
  refresh();
}

void ChartViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  navigation_.release(clientPoint(event), modifiersOf(event->modifiers()));
  refresh();
}

void ChartViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  navigation_.doubleClick(clientPoint(event), modifiersOf(event->modifiers()));
  refresh();
}

void ChartViewWidget::wheelEvent(QWheelEvent* event) {
  // Turning the wheel towards the user gives a negative delta and scrolls down.
  wheelRemainder_ -= event->angleDelta().y();
  const int notches = wheelRemainder_ / kNotch;
  wheelRemainder_ -= notches * kNotch;
  if (notches != 0) navigation_.wheel(notches);
  event->accept();
  refresh();
}

void ChartViewWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
    return QWidget::keyPressEvent(event);
  navigation_.enterKey();
  refresh();
}

void ChartViewWidget::showHand(bool hand) {
  if (hand == hand_) return;
  hand_ = hand;
  setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace yumetsu
