/*
 * Handles placement and state changes for the chart's overlays. Each overlay turns a request into
 * bounds in client pixels and a fade on the clock, and its return value tells the widget when to
 * redraw or lay text out again. ChartOverlays keeps the client size and passes resizes on to the
 * status panel and the bar. It sends a pointer move to the bar first and, unless the bar takes it,
 * to the node popups.
 */
#include "editor/model/chart_overlays.h"

#include <algorithm>

#include "scenario/command_codes.h"

namespace yumetsu {

namespace {

// The start of a span of size length placed at wanted and kept inside [0, limit); at 0 when
// it does not fit.
int32_t keepInside(int32_t wanted, int32_t length, int32_t limit) {
  // Example with limit 1000 and length 400: wanted 700 gives min(700, 600) = 600, and wanted -20
  // gives 0. With limit 300, limit - length is negative, so the span starts at 0.
  return std::max(0, std::min(wanted, limit - length));
}

FCRect sized(int32_t left, int32_t top, int32_t width, int32_t height) {
  return FCRect(left, top, left + width, top + height);
}

bool showsThumbnail(const UxChartNode& node) {
  int32_t code = node.commandCode();
  return code == CMD_LAYOUT || code == CMD_ENTERLAYOUT;
}

}  // namespace

// --- InfoBox ------------------------------------------------------------------------------------

void InfoBox::show(FCPoint at, const FCString& text, std::chrono::milliseconds fadeTime,
                   ClientSize client) {
  text_ = text;
  bounds_ = sized(keepInside(at.x, kWidth, client.width), keepInside(at.y, kHeight, client.height),
                  kWidth, kHeight);
  visible_ = true;
  fade_.start(clock_, OverlayFade::kOpaque, fadeTime);
}

void InfoBox::hide(bool fade) {
  // visible_ drops at once while the opacity still runs down, so callers use fading() to keep
  // drawing the box until the fade ends.
  visible_ = false;
  fade_.start(clock_, OverlayFade::kTransparent, fade ? kFadeTime : std::chrono::milliseconds(0));
}

// --- TipPopup -----------------------------------------------------------------------------------

void TipPopup::show(FCPoint at, const FCString& text, std::chrono::milliseconds displayTime) {
  text_ = text;
  bounds_ = sized(at.x, at.y, kWidth, kHeight);
  fade_.start(clock_, OverlayFade::kOpaque, std::chrono::milliseconds(0));
  due_ = clock_.now() + displayTime;
  timerRunning_ = true;
}

bool TipPopup::checkTimer() {
  // Returns false again after firing, since timerRunning_ is cleared, until show() restarts the
  // timer.
  if (!timerRunning_ || clock_.now() < due_) return false;
  timerRunning_ = false;
  fade_.start(clock_, OverlayFade::kTransparent, kFadeTime);
  return true;
}

// --- StatusPanel --------------------------------------------------------------------------------

bool StatusPanel::set(const FCString& text) {
  // The first call always reports a layout, even for text equal to text_'s initial value, because
  // the panel does not exist yet.
  if (created_ && text == text_) return false;
  created_ = true;
  text_ = text;
  ++layoutCount_;
  return true;
}

void StatusPanel::resize(ClientSize client) {
  // The old width is read before client_ changes. A panel not yet created only records the size,
  // and set() lays it out later.
  int32_t oldWidth = bounds().width();
  client_ = client;
  if (created_ && bounds().width() != oldWidth) ++layoutCount_;
}

FCRect StatusPanel::bounds() const {
  // Example: a client 1000 wide gives max(128, 720) - 8 = 712, and one 300 wide gives max(128, 20)
  // - 8 = 120, the narrowest the panel gets.
  return sized(kLeft, kTop, std::max(128, client_.width - 280) - 8, kHeight);
}

// --- NodePopups ---------------------------------------------------------------------------------

bool NodePopups::hover(const UxChartNode* node, FCPoint pointer, const FCRect& view,
                       bool thumbnails) {
  if (node == nullptr) {
    bool wasShown = commentShown() || thumbnailShown();
    hide();
    return wasShown;
  }
  // On the same node the popups are left alone, so the thumbnail does not switch sides as the
  // pointer crosses the node's centre.
  if (node->nodeId == hoveredNode_) return false;
  hoveredNode_ = node->nodeId;

  commentText_ = node->displayText();
  commentNode_ = commentText_.empty() ? kNone : node->nodeId;
  commentBounds_ = sized(node->rect.left - view.left, node->rect.bottom - view.top + 4,
                         kCommentWidth, kCommentHeight);

  thumbnailNode_ = thumbnails && showsThumbnail(*node) ? node->nodeId : kNone;
  // Summed in 64 bits so that left + right cannot overflow. Example: for a node from 100 to 200,
  // the centre is 150. A pointer at 120 puts the picture at 204, and one at 180 puts it at 100 -
  // 148 = -48 (144 wide plus a gap of 4), before view.left is subtracted.
  int64_t centre = (int64_t{node->rect.left} + node->rect.right) / 2;
  int32_t left = pointer.x < centre ? node->rect.right + 4 : node->rect.left - 148;
  thumbnailBounds_ =
      sized(left - view.left, node->rect.top - 8 - view.top, kThumbnailWidth, kThumbnailHeight);
  return true;
}

void NodePopups::hide() {
  hoveredNode_ = kNone;
  commentNode_ = kNone;
  thumbnailNode_ = kNone;
}

// --- ButtonBar ----------------------------------------------------------------------------------

int32_t ButtonBar::buttonAt(FCPoint client) const {
  if (!contains(client)) return kNone;
  // Example: client y 60 gives 52, which lies within 42 to 75, so button 1. Client y 44 gives 36,
  // in the gap between 34 and 42, so kNone.
  int32_t y = client.y - kTop;
  for (size_t i = 0; i < kButtonTops.size(); ++i) {
    if (y >= kButtonTops[i] && y < kButtonTops[i] + kButtonHeight) return static_cast<int32_t>(i);
  }
  return kNone;
}

bool ButtonBar::hover(FCPoint client) {
  int32_t button = buttonAt(client);
  if (button == hovered_) return false;
  hovered_ = button;
  return true;
}

// --- ChartOverlays ------------------------------------------------------------------------------

void ChartOverlays::resize(ClientSize client) {
  client_ = client;
  status.resize(client);
  buttonBar.resize(client);
}

void ChartOverlays::showInfo(int32_t x, int32_t y, const FCString& text,
                             std::chrono::milliseconds fadeTime) {
  info.show(FCPoint(x, y), text, fadeTime, client_);
}

void ChartOverlays::showInfoAtNode(const UxChartNode& node, const FCRect& view,
                                   const FCString& text) {
  showInfo(node.rect.left - view.left - 128, node.rect.top - view.top + 64, text);
}

void ChartOverlays::showInfoCentred(const FCString& text) {
  showInfo((client_.width - InfoBox::kWidth) / 2, (client_.height - InfoBox::kHeight) / 2, text);
}

HoverResult ChartOverlays::hover(FCPoint pointer, const UxChartNode* node, const FCRect& view,
                                 bool thumbnails) {
  HoverResult result;
  if (buttonBarEnabled) {
    // Runs on every move while the bar is enabled, so leaving the bar clears its highlight and
    // counts as a change.
    result.changed = buttonBar.hover(pointer);
    if (buttonBar.contains(pointer)) {
      result.overButtonBar = true;
      return result;
    }
  }
  result.overNode = node != nullptr;
  FCPoint chartPointer(pointer.x + view.left, pointer.y + view.top);
  // popups.hover is the left operand so it always runs. With the operands swapped, a bar change
  // would skip updating the popups.
  result.changed = popups.hover(node, chartPointer, view, thumbnails) || result.changed;
  return result;
}

}  // namespace yumetsu
