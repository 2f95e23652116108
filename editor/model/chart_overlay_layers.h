#pragma once
// ChartOverlayLayers: the chart view's overlays drawn on the numbered layers of its layered
// viewport: the corner picture (1), the picture popup (3), the comment popup (4), the
// overview and its frame (5, 6), the information box (12, 14), the tip (15), the status panel
// (16) and the button bar (18). update() brings the layers in step with ChartOverlays and
// ChartViewState, redrawing a layer only when what it shows changed: texts are laid out again
// only when they changed, the overview when the chart changed (ChartViewState::chartChanged)
// or its extent did, and a frame that only moved is moved, not redrawn.

#include <cstdint>
#include <memory>

#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "editor/model/chart_overlays.h"
#include "editor/model/chart_view_state.h"
#include "editor/model/editor_pictures.h"
#include "editor/model/node_picture_source.h"
#include "media/fc_layer_viewport.h"
#include "media/glyph_font.h"

namespace yumetsu {

class ChartOverlayLayers {
public:
  static constexpr int kCornerLayer = 1;
  static constexpr int kPicturePopupLayer = 3;
  static constexpr int kCommentLayer = 4;
  static constexpr int kOverviewLayer = 5;
  static constexpr int kOverviewFrameLayer = 6;
  static constexpr int kInfoBackgroundLayer = 12;
  static constexpr int kInfoTextLayer = 14;
  static constexpr int kTipLayer = 15;
  static constexpr int kStatusLayer = 16;
  static constexpr int kButtonBarLayer = 18;

  static constexpr uint32_t kPopupBackground = 0x004000;  // behind the picture popup's picture
  static constexpr uint32_t kFrameColour = 0x0000F0;      // (240, 0, 0): the overview's frame
  static constexpr uint32_t kOverviewNodeColour = 0xE0E0E0;

  // Creates every layer hidden with its text area. The objects given must outlive this one;
  // nodePictures may be null (no picture popup).
  ChartOverlayLayers(FCLayerViewport& viewport, EditorPictures& pictures,
                     NodePictureSource* nodePictures, GlyphFontSource& fonts);
  ~ChartOverlayLayers();
  ChartOverlayLayers(const ChartOverlayLayers&) = delete;
  ChartOverlayLayers& operator=(const ChartOverlayLayers&) = delete;

  // The source of the picture popup from now on (null: none).
  void setNodePictures(NodePictureSource* nodePictures) { nodePictures_ = nodePictures; }

  // Shows, hides, moves, redraws and sets the opacity of every layer as overlays and state
  // say now (fades at the clock's present). Changed areas are marked for presenting.
  void update(const ChartOverlays& overlays, const ChartViewState& state);

  // An overlay's opacity (0-255) as a layer level (0-16).
  static int levelOf(int32_t opacity);

private:
  struct TextLayer;

  void updateCorner(const ChartViewState& state, ClientSize client);
  void updatePicturePopup(const NodePopups& popups, const ChartViewState& state);
  void updateComment(const NodePopups& popups);
  void updateOverview(const ChartViewState& state);
  void updateFrame(const OverviewGeometry& geometry);
  void updateInfo(const InfoBox& info);
  void updateTip(const TipPopup& tip);
  void updateStatus(const StatusPanel& status);
  void updateButtonBar(const ButtonBar& bar, bool enabled);
  // Shows layer at (x, y) with level, or hides it when level is 0 or shown is false; marks
  // dirty only what changed.
  void place(int layer, bool shown, int x, int y, int level = 16);

  FCLayerViewport& viewport_;
  EditorPictures& pictures_;
  NodePictureSource* nodePictures_;
  GlyphFontSource& fonts_;
  std::unique_ptr<TextLayer> comment_;
  std::unique_ptr<TextLayer> infoText_;
  std::unique_ptr<TextLayer> tip_;
  std::unique_ptr<TextLayer> status_;

  // What the layers were last drawn for.
  bool cornerLoaded_ = false;
  int32_t popupNode_ = NodePopups::kNone;
  const UxChartNode* overviewChart_ = nullptr;
  uint64_t overviewGeneration_ = 0;
  FCRect overviewExtent_;
  FCRect overviewArea_;
  FCRect frame_;
  uint32_t statusLayoutCount_ = 0;
  int32_t hoveredButton_ = ButtonBar::kNone;
  bool buttonBarLoaded_ = false;
  bool infoBackgroundLoaded_ = false;
};

}  // namespace yumetsu
