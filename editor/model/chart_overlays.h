#pragma once
// ChartOverlays: what the chart view shows above the chart, without widgets or drawing: the
// information box, the tip popup, the status panel, the node comment and thumbnail popups and
// the button bar. Each overlay keeps its text and where it goes in client pixels; fades run
// through the Clock port. Laying text out and drawing are the widget's business: it draws what
// these say, and lays a text out again only when its layout count moved.

#include <array>
#include <chrono>
#include <cstdint>

#include "core/clock.h"
#include "core/fc_point.h"
#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "editor/model/overlay_fade.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

// The size of the view's client area in pixels.
struct ClientSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The information box: a text over its 400 × 150 background, kept inside the client area.
class InfoBox {
public:
  static constexpr int32_t kWidth = 400;  // the background picture's size
  static constexpr int32_t kHeight = 150;
  static constexpr std::chrono::milliseconds kFadeTime{300};
  // Where the text goes inside the box (384 × 134 at (8, 8)).
  static FCRect textArea() { return FCRect(8, 8, 392, 142); }

  explicit InfoBox(Clock& clock) : clock_(clock) {}

  // Shows text at client point at, moved so that the box lies inside client (at the client's
  // left / top when the box is larger), fading in over fadeTime from its present opacity.
  void show(FCPoint at, const FCString& text, std::chrono::milliseconds fadeTime,
            ClientSize client);
  // Fades the box out over kFadeTime, or at once without fade.
  void hide(bool fade);
  bool visible() const { return visible_; }
  const FCString& text() const { return text_; }
  // The box in client pixels.
  const FCRect& bounds() const { return bounds_; }
  int32_t opacity() const { return fade_.opacity(clock_); }
  // True while a fade in or out has not reached its end.
  bool fading() const { return !fade_.settled(clock_); }

private:
  Clock& clock_;
  OverlayFade fade_;
  FCString text_;
  FCRect bounds_;
  bool visible_ = false;
};

// The tip popup (400 × 80): shown at once at the point asked for, it stays for the display
// time and then fades out.
class TipPopup {
public:
  static constexpr int32_t kWidth = 400;
  static constexpr int32_t kHeight = 80;
  static constexpr std::chrono::milliseconds kFadeTime{300};

  explicit TipPopup(Clock& clock) : clock_(clock) {}

  // Shows text at client point at and (re)starts the timer of displayTime; a tip already
  // shown is moved and its text replaced.
  void show(FCPoint at, const FCString& text, std::chrono::milliseconds displayTime);
  // The timer's check: once its time has come the timer stops and the tip starts fading out.
  // True when it fired on this call.
  bool checkTimer();
  bool timerRunning() const { return timerRunning_; }
  // When the running timer fires.
  std::chrono::system_clock::time_point timerDue() const { return due_; }
  const FCString& text() const { return text_; }
  const FCRect& bounds() const { return bounds_; }
  int32_t opacity() const { return fade_.opacity(clock_); }
  // True while the fade out has not reached its end.
  bool fading() const { return !fade_.settled(clock_); }

private:
  Clock& clock_;
  OverlayFade fade_;
  FCString text_;
  FCRect bounds_;
  std::chrono::system_clock::time_point due_{};
  bool timerRunning_ = false;
};

// The status panel: a line of status text at (144, 12), as wide as the client allows.
class StatusPanel {
public:
  static constexpr int32_t kLeft = 144;
  static constexpr int32_t kTop = 12;
  static constexpr int32_t kHeight = 54;

  // Shows text, creating the panel on first use. The same text again changes nothing: true
  // only when the text must be laid out anew.
  bool set(const FCString& text);
  // The client took a new size: an existing panel is laid out again at its new width.
  void resize(ClientSize client);
  bool created() const { return created_; }
  const FCString& text() const { return text_; }
  // (144, 12), width max(128, client width - 280) - 8, height 54.
  FCRect bounds() const;
  // Grows by one each time the text must be laid out (new text, new width).
  uint32_t layoutCount() const { return layoutCount_; }

private:
  FCString text_;
  ClientSize client_;
  uint32_t layoutCount_ = 0;
  bool created_ = false;
};

// The popups under and beside the hovered node. Both are rebuilt only when the hovered node
// changes; the pointer moving inside the same node leaves them as they are.
class NodePopups {
public:
  static constexpr int32_t kCommentWidth = 400;
  static constexpr int32_t kCommentHeight = 100;
  static constexpr int32_t kThumbnailWidth = 144;
  static constexpr int32_t kThumbnailHeight = 128;
  static constexpr int32_t kNone = -1;

  // The pointer (chart pixels) is over node, or over no node (null); view is the view's
  // rectangle. The comment popup shows the node's text under it at (node.left, node.bottom +
  // 4) and is hidden when the node has none. With thumbnails on, a layout command's picture
  // popup goes right of the node (node.right + 4) when the pointer is left of the node's
  // centre, else left of it (node.left - 148), at node.top - 8. Positions are client pixels.
  // True when a popup changed.
  bool hover(const UxChartNode* node, FCPoint pointer, const FCRect& view, bool thumbnails);
  // Hides both popups.
  void hide();

  bool commentShown() const { return commentNode_ != kNone; }
  const FCString& commentText() const { return commentText_; }
  const FCRect& commentBounds() const { return commentBounds_; }
  bool thumbnailShown() const { return thumbnailNode_ != kNone; }
  const FCRect& thumbnailBounds() const { return thumbnailBounds_; }
  // The ids of the nodes whose popups are shown; kNone when hidden.
  int32_t commentNode() const { return commentNode_; }
  int32_t thumbnailNode() const { return thumbnailNode_; }

private:
  int32_t hoveredNode_ = kNone;
  int32_t commentNode_ = kNone;
  int32_t thumbnailNode_ = kNone;
  FCString commentText_;
  FCRect commentBounds_;
  FCRect thumbnailBounds_;
};

// The button bar: six buttons in a 38 × 220 strip at (client width - 46, 8).
class ButtonBar {
public:
  static constexpr int32_t kWidth = 38;
  static constexpr int32_t kHeight = 220;
  static constexpr int32_t kButtonHeight = 34;
  static constexpr int32_t kRightMargin = 46;
  static constexpr int32_t kTop = 8;
  static constexpr int32_t kNone = -1;
  // Each button's top inside the bar.
  static constexpr std::array<int32_t, 6> kButtonTops{0, 42, 76, 110, 152, 186};

  void resize(ClientSize client) { left_ = client.width - kRightMargin; }
  FCRect bounds() const { return FCRect(left_, kTop, left_ + kWidth, kTop + kHeight); }
  bool contains(FCPoint client) const { return bounds().contains(client); }
  // The button under client point (0-5), or kNone (also in the gaps between buttons).
  int32_t buttonAt(FCPoint client) const;
  // Moves the highlight to the button under the pointer; true when it changed.
  bool hover(FCPoint client);
  int32_t hovered() const { return hovered_; }

private:
  int32_t left_ = 0;
  int32_t hovered_ = kNone;
};

// What a pointer move over the view showed.
struct HoverResult {
  bool overButtonBar = false;  // the move stopped at the bar
  bool overNode = false;       // the hand cursor
  bool changed = false;        // a highlight or popup changed: repaint the overlays
};

// Every overlay of the view and the client size they are placed in.
class ChartOverlays {
public:
  explicit ChartOverlays(Clock& clock) : info(clock), tip(clock) {}

  // The client took a new size: the status panel is laid out again, the bar moves.
  void resize(ClientSize client);
  ClientSize client() const { return client_; }

  // The information box at client point (x, y); fadeTime 0 shows it at once.
  void showInfo(int32_t x, int32_t y, const FCString& text,
                std::chrono::milliseconds fadeTime = InfoBox::kFadeTime);
  void hideInfo(bool fade) { info.hide(fade); }
  // The information box at (node.left - 128, node.top + 64) in client pixels.
  void showInfoAtNode(const UxChartNode& node, const FCRect& view, const FCString& text);
  // The information box centred in the client area.
  void showInfoCentred(const FCString& text);
  void showTip(int32_t x, int32_t y, const FCString& text, std::chrono::milliseconds displayTime) {
    tip.show(FCPoint(x, y), text, displayTime);
  }
  bool setStatus(const FCString& text) { return status.set(text); }

  // A pointer move with no button down at client point pointer, over node (null: none). The
  // bar's highlight follows when it is enabled and a move over the bar stops there; otherwise
  // the node popups follow the node.
  HoverResult hover(FCPoint pointer, const UxChartNode* node, const FCRect& view, bool thumbnails);

  InfoBox info;
  TipPopup tip;
  StatusPanel status;
  NodePopups popups;
  ButtonBar buttonBar;
  bool buttonBarEnabled = true;

private:
  ClientSize client_;
};

}  // namespace yumetsu
