#pragma once
// ChartView: the chart view assembled without widgets: its state (ChartViewState), its
// overlays (ChartOverlays), the layered viewport (FCLayerViewport) they are drawn into, the
// editor pictures. A widget feeds it the client size and events and shows its back buffer.
//
// The chart is painted into the viewport's base surface; every overlay has a layer of its
// own above it (ChartView::kLayer...). Nothing is painted or composed until refresh().

#include <cstdint>

#include "core/clock.h"
#include "core/fc_rect.h"
#include "editor/model/chart_index.h"
#include "editor/model/chart_overlay_layers.h"
#include "editor/model/chart_overlays.h"
#include "editor/model/chart_view_state.h"
#include "editor/model/editor_pictures.h"
#include "editor/model/node_picture_source.h"
#include "media/fc_layer_viewport.h"
#include "media/glyph_font.h"
#include "media/viewport_presenter.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

class ChartView {
public:
  // The view's layers, by number.
  static constexpr int kCornerLayer = ChartOverlayLayers::kCornerLayer;
  static constexpr int kPicturePopupLayer = ChartOverlayLayers::kPicturePopupLayer;
  static constexpr int kCommentLayer = ChartOverlayLayers::kCommentLayer;
  static constexpr int kOverviewLayer = ChartOverlayLayers::kOverviewLayer;
  static constexpr int kOverviewFrameLayer = ChartOverlayLayers::kOverviewFrameLayer;
  static constexpr int kInfoBackgroundLayer = ChartOverlayLayers::kInfoBackgroundLayer;
  static constexpr int kInfoTextLayer = ChartOverlayLayers::kInfoTextLayer;
  static constexpr int kTipLayer = ChartOverlayLayers::kTipLayer;
  static constexpr int kStatusLayer = ChartOverlayLayers::kStatusLayer;
  static constexpr int kButtonBarLayer = ChartOverlayLayers::kButtonBarLayer;

  // pictures: the editor's pictures (EditorPictures); nodePictures (may be null): thumbnails
  // and the picture popup; fonts: the text areas' glyphs (systemFontSource() in the program).
  ChartView(Clock& clock, EditorPictures& pictures, NodePictureSource* nodePictures,
            GlyphFontSource& fonts);
  ~ChartView();
  ChartView(const ChartView&) = delete;
  ChartView& operator=(const ChartView&) = delete;

  // The source of thumbnails and the picture popup from now on (null: none); for a source that
  // depends on what is made after the view (the project the editor's shell opens).
  void setNodePictures(NodePictureSource* nodePictures) {
    nodePictures_ = nodePictures;
    layers_.setNodePictures(nodePictures);
  }

  ChartViewState& state() { return state_; }  // the ChartViewPort the editing operations use
  ChartOverlays& overlays() { return overlays_; }
  FCLayerViewport& viewport() { return viewport_; }
  // The composed picture of the client area (client pixels, width x height of resize()).
  const FCVSurface24& backBuffer() const { return viewport_.backBuffer(); }
  // Each finished rectangle is handed to presenter (the widget), as FCViewport24 does.
  void setPresenter(ViewportPresenter* presenter) { viewport_.setPresenter(presenter); }
  // The client area's size in chart pixels (the widget's logical size); layers follow.
  // Non-positive sizes (a minimised window) change nothing.
  void resize(int32_t width, int32_t height);
  // Shows chart (root or scene node, null clears), as ChartViewState::setChart, and places
  // the corner picture (scene chart only).
  void setChart(UxChartNode* chart);
  // Brings the picture up to date: moves the base surface's pixels by the state's pending
  // scroll and paints the state's damage (among it the strips a scroll exposed) into the base
  // surface, so that it equals a full repaint; brings every overlay layer in step with
  // ChartOverlays (texts laid out again only when they changed, opacities of running fades at
  // the clock's present, the overview and its frame) and presents what changed. The widget
  // calls it after every event it forwarded.
  void refresh();
  // True while a fade or the tip timer runs: the widget calls refresh() again in ~16 ms.
  bool animating() const;
  // Whether the picture popup shows layout pictures on hover (the editor setting).
  bool thumbnailsOnHover = false;

private:
  // Moves the base surface's pixels as the view moved by scroll (chart pixels) and marks the
  // client area for presenting; the strips left uncovered are the state's damage.
  void shiftBase(FCPoint scroll);
  // Paints the damaged chart rectangles into the base and marks them for presenting.
  void paintChart();

  EditorPictures& pictures_;
  NodePictureSource* nodePictures_;
  GlyphFontSource& fonts_;
  ChartViewState state_;
  ChartOverlays overlays_;
  FCLayerViewport viewport_;
  ChartOverlayLayers layers_;
  // The chart's children by place, built again when the chart changed (chartGeneration).
  ChartIndex index_;
  const UxChartNode* indexedChart_ = nullptr;
  uint64_t indexedGeneration_ = 0;
};

}  // namespace yumetsu
