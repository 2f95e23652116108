#include "editor/qt/chart_view_widget.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "media/fc_vsurface24.h"
#include "media/prefault.h"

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

void ChartViewWidget::show(const FCVSurface24& backBuffer, const FCRect& source,
                           const FCRect& target) {
  if (shown_.width() != backBuffer.width() || shown_.height() != backBuffer.height()) {
    const size_t bytes = static_cast<size_t>(backBuffer.width()) * backBuffer.height() * 4;
    shown_ = QImage();
    shownPixels_ = std::vector<uint8_t>();
    shownPixels_.reserve(bytes);
    if (bytes >= kPrefaultFrom) prefaultPages(shownPixels_.data(), bytes);
    shownPixels_.resize(bytes);
    shown_ = QImage(shownPixels_.data(), backBuffer.width(), backBuffer.height(),
                    static_cast<qsizetype>(backBuffer.width()) * 4, QImage::Format_RGB32);
  }
  // The surface's pixels are blue, green, red, unused: Format_RGB32 on this little-endian
  // machine, so each row of the rectangle is copied as it is.
  const int left = std::clamp(source.left, 0, backBuffer.width());
  const int right = std::clamp(source.right, left, backBuffer.width());
  const int top = std::clamp(source.top, 0, backBuffer.height());
  const int bottom = std::clamp(source.bottom, top, backBuffer.height());
  const size_t bytes = static_cast<size_t>(right - left) * 4;
  for (int y = top; y < bottom && bytes > 0; ++y)
    std::memcpy(shown_.scanLine(y) + left * 4, backBuffer.row(y) + left * 4, bytes);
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
  if (shown_.isNull()) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  // One image pixel per logical pixel; on a high-density screen Qt enlarges it by the pixel
  // ratio, without smoothing so that edges stay sharp.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(event->rect(), shown_, event->rect());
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
