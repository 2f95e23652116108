/*
 * Shows the chart view's overlays on layers of an FCLayerViewport. The constructor creates the
 * four text layers and the picture popup layer, hidden; update, called with the current overlay
 * models and view state, runs one step per overlay. Each step compares what it last drew (a node
 * id, a text, a chart generation, a size, the hovered button) and redraws a layer's surface only
 * on a change, then place moves, shows or hides it. Text layers lay markup out through a print
 * area attached to the layer's surface; pictures are looked up once, on first use.
 */
#include "editor/model/chart_overlay_layers.h"

#include <algorithm>
#include <span>

#include "editor/model/chart_painter.h"
#include "media/fitted_picture.h"
#include "media/line_start_rule.h"
#include "media/markup.h"
#include "media/print_area.h"
#include "media/ux_layer_surface.h"
#include "text_texts.h"

namespace yumetsu {

namespace {

// A palette slot and its colour, set on an 8-bit text layer each time create makes it.
struct PaletteEntry {
  int entry;
  uint8_t red, green, blue;
};

// How a text layer's area is set up. Every area has smooth glyphs, the editor's line-start
// rule, stops when full and uses "ＭＳ Ｐゴシック" 16 / 400.
struct TextLayerSettings {
  int layer = 0;
  int width = 0;  // the area fills the layer's surface
  int height = 0;
  int lineHeight = 20;
  uint32_t shadow = 0;  // at (1, 1)
  uint32_t textColour = 0;
  uint32_t slot1Colour = 0;  // 0: slot 1 left as it is
  // Entries applied in order by create; the comment layer has none, so it sets no palette entries.
  std::span<const PaletteEntry> palette;
};

constexpr PaletteEntry kInfoPalette[] = {{3, 16, 16, 16}, {4, 255, 208, 128}};
constexpr PaletteEntry kTipPalette[] = {
    {0, 0, 0, 0}, {1, 255, 255, 255}, {2, 255, 208, 128}, {3, 240, 240, 64}, {4, 32, 32, 32}};
constexpr PaletteEntry kStatusPalette[] = {{0, 0, 0, 0}, {1, 255, 255, 255}, {3, 32, 32, 32}};

constexpr uint32_t kCommentShadow = 0x101010;
constexpr uint32_t kOutlineColour = 0x202020;
constexpr uint32_t kPanelShadow = 0x202020;
constexpr uint32_t kInfoSlot1 = 0x80D0FF;

// slot1Colour stays 0 here, so the comment area leaves text slot 1 as it is.
const TextLayerSettings kCommentSettings{.layer = ChartOverlayLayers::kCommentLayer,
                                         .width = NodePopups::kCommentWidth,
                                         .height = NodePopups::kCommentHeight,
                                         .lineHeight = 20,
                                         .shadow = kCommentShadow,
                                         .textColour = 0xFFFFFF,
                                         .palette = {}};
// Sized to InfoBox::textArea; updateInfo places the text layer at that offset inside the info
// background.
const TextLayerSettings kInfoTextSettings{.layer = ChartOverlayLayers::kInfoTextLayer,
                                          .width = InfoBox::textArea().width(),
                                          .height = InfoBox::textArea().height(),
                                          .lineHeight = 20,
                                          .shadow = kCommentShadow,
                                          .textColour = 0xFFFFFF,
                                          .slot1Colour = kInfoSlot1,
                                          .palette = kInfoPalette};
const TextLayerSettings kTipSettings{.layer = ChartOverlayLayers::kTipLayer,
                                     .width = TipPopup::kWidth,
                                     .height = TipPopup::kHeight,
                                     .lineHeight = 18,
                                     .shadow = kPanelShadow,
                                     .textColour = 0x80D0FF,
                                     .palette = kTipPalette};
// Its width follows the client (StatusPanel::bounds).
const TextLayerSettings kStatusSettings{.layer = ChartOverlayLayers::kStatusLayer,
                                        .width = 128,
                                        .height = StatusPanel::kHeight,
                                        .lineHeight = 18,
                                        .shadow = kPanelShadow,
                                        .textColour = 0xFFFFFF,
                                        .palette = kStatusPalette};

// Creates a hidden layer of the view: true colour or 8-bit, transparent where its alpha plane
// (or index 0) says so.
void createHidden(FCLayerViewport& viewport, int layer, int width, int height, bool trueColour) {
  (void)viewport.createLayer(
      layer, width, height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 16, -1,
      FCLayerViewport::kLayerHidden | (trueColour ? FCLayerViewport::kLayerTrueColour : 0));
}

// Makes layer a copy of picture (pixels and alpha plane) at the picture's size.
void loadInto(FCLayerViewport& viewport, int layer, const FCVSurface24& picture) {
  // True colour, at the picture's size; the alpha plane is created only when the picture has one.
  createHidden(viewport, layer, picture.width(), picture.height(), true);
  UxLayerVSurface24* surface = viewport.surface24(layer);
  surface->pixels() = picture.pixels();
  if (picture.alpha()) surface->createAlpha().pixels() = picture.alpha()->pixels();
}

UxChartNode* childWithId(const UxChartNode* chart, int32_t id) {
  if (!chart) return nullptr;
  // Only the chart's direct children are searched, one by one; a null chart or an unmatched id
  // gives null.
  for (UxChartNode* node : chart->subList)
    if (node->nodeId == id) return node;
  return nullptr;
}

}  // namespace

struct ChartOverlayLayers::TextLayer {
  TextLayer(FCLayerViewport& viewport, GlyphFontSource& fonts, const TextLayerSettings& settings)
      : settings(settings), surface(viewport, settings.layer), area(fonts) {}

  // (Re)creates the layer at width and sets up its palette and area; the text must be
  // printed again.
  void create(FCLayerViewport& viewport, int width) {
    createHidden(viewport, settings.layer, width, settings.height, false);
    for (const PaletteEntry& p : settings.palette)
      (void)viewport.setPaletteEntry(settings.layer, p.entry, p.red, p.green, p.blue);
    area.setRect(0, 0, width, settings.height);
    (void)area.attach(&surface, false);
    // The new layer holds no text, so clearing shown and printed makes the next show lay the text
    // out even when it is unchanged.
    shown = FCString();
    printed = false;
  }
  // Lays text out when it differs from what the layer shows; true when it did.
  bool show(FCLayerViewport& viewport, const FCString& text) {
    // Same text already printed: nothing to do, so a tip shown on every update with unchanged text
    // is laid out once.
    if (printed && text == shown) return false;
    area.clear();
    (void)area.print(parseMarkup(text.view(), messageDelimiters()));
    shown = text;
    printed = true;
    // Only a visible layer is presented here; a hidden one is left alone.
    if (const LayerRecord* l = viewport.layer(settings.layer); l && l->visible)
      viewport.present(l->destination(), false);
    return true;
  }

  // Refers to one of the namespace-scope settings objects, which outlive every layer.
  const TextLayerSettings& settings;
  UxLayerSurface surface;
  FCPrintArea area;
  FCString shown;
  bool printed = false;
};

ChartOverlayLayers::ChartOverlayLayers(FCLayerViewport& viewport, EditorPictures& pictures,
                                       NodePictureSource* nodePictures, GlyphFontSource& fonts)
    : viewport_(viewport), pictures_(pictures), nodePictures_(nodePictures), fonts_(fonts) {
  // Font, glyph and colour setup is done once per area here; create, which updateStatus runs again
  // on a resize, does not repeat it.
  auto makeText = [&](const TextLayerSettings& settings) {
    auto layer = std::make_unique<TextLayer>(viewport_, fonts_, settings);
    FCPrintArea& area = layer->area;
    area.setFont(16, 400, 0, -1, -1, text_texts::kFacePGothic);
    area.setSmooth(true);
    area.setLineStartForbidden(editorLineStartCharacters());
    area.setFlags(FCPrintArea::kStopWhenFull);
    area.setLineHeight(settings.lineHeight);
    area.setShadow(settings.shadow, 1, 1);
    area.setTextColour(0, settings.textColour);
    area.setOutlineColour(0, kOutlineColour);
    // Among the four settings only kInfoTextSettings sets slot1Colour, so only the info text gets
    // a second colour.
    if (settings.slot1Colour != 0) {
      area.setTextColour(1, settings.slot1Colour);
      area.setOutlineColour(1, kOutlineColour);
    }
    layer->create(viewport_, settings.width);
    return layer;
  };
  comment_ = makeText(kCommentSettings);
  infoText_ = makeText(kInfoTextSettings);
  tip_ = makeText(kTipSettings);
  status_ = makeText(kStatusSettings);
  // The picture popup layer holds fitted pictures, so it is true colour; updatePicturePopup draws
  // into it.
  createHidden(viewport_, kPicturePopupLayer, NodePopups::kThumbnailWidth,
               NodePopups::kThumbnailHeight, true);
}

ChartOverlayLayers::~ChartOverlayLayers() = default;

int ChartOverlayLayers::levelOf(int32_t opacity) {
  // Rounds opacity 0-255 to the nearest blend level 0-16: 128 gives 2175 / 255 = 8, 255 gives 16,
  // and anything below 8 gives 0, which place treats as hidden.
  return (std::clamp(opacity, 0, 255) * 16 + 127) / 255;
}

void ChartOverlayLayers::place(int layer, bool shown, int x, int y, int level) {
  const LayerRecord* l = viewport_.layer(layer);
  if (!l) return;
  if (!shown || level <= 0) {
    if (l->visible) (void)viewport_.hideLayer(layer);
    return;
  }
  // A missing layer was ignored above. Moving and showing happen only when position or level
  // differ, so an unchanged overlay costs no viewport call.
  if (l->destX != x || l->destY != y) (void)viewport_.moveLayer(layer, x, y);
  if (!l->visible || l->level != level) (void)viewport_.showLayer(layer, level);
}

void ChartOverlayLayers::update(const ChartOverlays& overlays, const ChartViewState& state) {
  // Each step compares against its own cached state, so calling update on every event redraws only
  // what changed.
  updateCorner(state, overlays.client());
  updatePicturePopup(overlays.popups, state);
  updateComment(overlays.popups);
  updateOverview(state);
  updateInfo(overlays.info);
  updateTip(overlays.tip);
  updateStatus(overlays.status);
  updateButtonBar(overlays.buttonBar, overlays.buttonBarEnabled);
}

void ChartOverlayLayers::updateCorner(const ChartViewState& state, ClientSize client) {
  if (!cornerLoaded_) {
    // Set before the lookup, so a missing picture is not looked up again.
    cornerLoaded_ = true;
    if (const FCVSurface24* picture = pictures_.find(24); picture && !picture->empty())
      loadInto(viewport_, kCornerLayer, *picture);
  }
  const LayerRecord* l = viewport_.layer(kCornerLayer);
  if (!l) return;
  // Shown while a chart other than a scene node is displayed; a 64 × 32 picture in an 800 × 600
  // client sits at (736, 568).
  const bool sceneChart = state.chart() != nullptr && !state.chart()->isScene();
  // The bottom right corner of the client area.
  place(kCornerLayer, sceneChart, client.width - l->width, client.height - l->height);
}

void ChartOverlayLayers::updatePicturePopup(const NodePopups& popups, const ChartViewState& state) {
  // Redraws only when the node whose thumbnail is shown changes; kNone while no thumbnail is
  // shown.
  const int32_t node = popups.thumbnailShown() ? popups.thumbnailNode() : NodePopups::kNone;
  if (node != popupNode_) {
    popupNode_ = node;
    bool drawn = false;
    if (const UxChartNode* shown = childWithId(state.chart(), node); shown && nodePictures_) {
      if (std::unique_ptr<FCVSurface24> picture = nodePictures_->picture(*shown)) {
        // An empty rectangle from drawFittedPicture counts as not drawn; popupNode_ then goes back
        // to kNone, so the next update with the same node tries again.
        drawn =
            !drawFittedPicture(*picture, *viewport_.surface24(kPicturePopupLayer), kPopupBackground)
                 .isEmpty();
      }
    }
    // A node without a picture shows no popup.
    if (!drawn) popupNode_ = NodePopups::kNone;
    // A visible layer is presented at once so the new picture appears while it stays shown.
    if (const LayerRecord* l = viewport_.layer(kPicturePopupLayer); l && l->visible)
      viewport_.present(l->destination(), false);
  }
  const FCRect& at = popups.thumbnailBounds();
  place(kPicturePopupLayer, popupNode_ != NodePopups::kNone, at.left, at.top);
}

void ChartOverlayLayers::updateComment(const NodePopups& popups) {
  // Text is laid out only while the comment is shown, and show skips it when unchanged.
  if (popups.commentShown()) comment_->show(viewport_, popups.commentText());
  const FCRect& at = popups.commentBounds();
  place(kCommentLayer, popups.commentShown(), at.left, at.top);
}

void ChartOverlayLayers::updateOverview(const ChartViewState& state) {
  const OverviewGeometry geometry = state.overview();
  const FCRect& area = geometry.chartArea;
  // The thumbnail is redrawn only when the chart, its extent, the overview area or the chart
  // generation changed.
  if (geometry.shown && (state.chart() != overviewChart_ || state.extent() != overviewExtent_ ||
                         area != overviewArea_ || state.chartGeneration() != overviewGeneration_)) {
    overviewChart_ = state.chart();
    overviewGeneration_ = state.chartGeneration();
    overviewExtent_ = state.extent();
    overviewArea_ = area;
    createHidden(viewport_, kOverviewLayer, area.width(), area.height(), true);
    UxLayerVSurface24& surface = *viewport_.surface24(kOverviewLayer);
    // Without the alpha plane the thumbnail is opaque over its whole area.
    surface.removeAlpha();
    surface.fill(chartBackground(state.chart()));
    const FCRect& extent = state.extent();
    // The longer side of the extent maps to kOverviewSize, keeping the aspect: in an extent 4000
    // wide and 2000 tall, a box 1000 pixels right of its left edge lands a quarter of
    // kOverviewSize across.
    const int64_t longerSide = std::max(extent.width(), extent.height());
    auto scaled = [&](int64_t offset) {
      return static_cast<int32_t>(offset * ChartViewState::kOverviewSize / longerSide);
    };
    if (const UxChartNode* chart = state.chart()) {
      for (const UxChartNode* node : chart->subList) {
        // Nodes whose isBox is false are not drawn.
        if (!node->isBox()) continue;
        const FCRect& r = node->rect;
        const int32_t left = scaled(int64_t{r.left} - extent.left);
        const int32_t top = scaled(int64_t{r.top} - extent.top);
        // Every box keeps at least one pixel.
        surface.fill(kOverviewNodeColour,
                     FCRect(left, top, std::max(left + 1, scaled(int64_t{r.right} - extent.left)),
                            std::max(top + 1, scaled(int64_t{r.bottom} - extent.top))));
      }
    }
  }
  place(kOverviewLayer, geometry.shown, area.left, area.top);
  updateFrame(geometry);
}

void ChartOverlayLayers::updateFrame(const OverviewGeometry& geometry) {
  const FCRect& frame = geometry.frame;
  const bool shown = geometry.shown && !frame.isEmpty();
  if (shown && (frame.width() != frame_.width() || frame.height() != frame_.height() ||
                !viewport_.isLayerInUse(kOverviewFrameLayer))) {
    // A new size draws the frame anew; a new place only moves it.
    createHidden(viewport_, kOverviewFrameLayer, frame.width(), frame.height(), true);
    UxLayerVSurface24& surface = *viewport_.surface24(kOverviewFrameLayer);
    surface.fill(kFrameColour);
    // Opaque on the border, transparent inside.
    FCVSurface& alpha = surface.createAlpha();
    alpha.fill(255);
    // A 10 × 6 frame gets a transparent inside from (1, 1) to (9, 5); frames 2 pixels or less
    // across stay fully opaque.
    if (frame.width() > 2 && frame.height() > 2)
      alpha.fill(0, FCRect(1, 1, frame.width() - 1, frame.height() - 1));
  }
  // frame_ keeps the last shown frame, so hiding and showing at the same size, with the layer
  // still in use, does not redraw.
  if (shown) frame_ = frame;
  place(kOverviewFrameLayer, shown, frame.left, frame.top);
}

void ChartOverlayLayers::updateInfo(const InfoBox& info) {
  if (!infoBackgroundLoaded_) {
    infoBackgroundLoaded_ = true;
    // Looked up once; without the picture, a blank true-colour layer of the info box's size takes
    // its place.
    if (const FCVSurface24* picture = pictures_.findFile("c000.ymg"); picture && !picture->empty())
      loadInto(viewport_, kInfoBackgroundLayer, *picture);
    else
      createHidden(viewport_, kInfoBackgroundLayer, InfoBox::kWidth, InfoBox::kHeight, true);
  }
  const int level = levelOf(info.opacity());
  // Both layers share the level, so background and text fade together; the text layer is offset by
  // InfoBox::textArea.
  const bool shown = level > 0;
  if (shown) infoText_->show(viewport_, info.text());
  const FCRect& at = info.bounds();
  place(kInfoBackgroundLayer, shown, at.left, at.top, level);
  const FCRect text = InfoBox::textArea();
  place(kInfoTextLayer, shown, at.left + text.left, at.top + text.top, level);
}

void ChartOverlayLayers::updateTip(const TipPopup& tip) {
  const int level = levelOf(tip.opacity());
  // The tip's text is laid out only while its level is above 0.
  if (level > 0) tip_->show(viewport_, tip.text());
  place(kTipLayer, level > 0, tip.bounds().left, tip.bounds().top, level);
}

void ChartOverlayLayers::updateStatus(const StatusPanel& status) {
  const FCRect at = status.bounds();
  // Laid out again only when the panel exists and its layout count moved; a new width recreates
  // the layer, whose reset makes show print even unchanged text.
  if (status.created() && status.layoutCount() != statusLayoutCount_) {
    statusLayoutCount_ = status.layoutCount();
    const LayerRecord* l = viewport_.layer(kStatusLayer);
    if (!l || l->width != at.width()) status_->create(viewport_, at.width());
    status_->show(viewport_, status.text());
  }
  place(kStatusLayer, status.created(), at.left, at.top);
}

void ChartOverlayLayers::updateButtonBar(const ButtonBar& bar, bool enabled) {
  const FCVSurface24* normal = pictures_.find(22);
  // Without picture 22 the bar's layer is neither drawn nor placed, so it stays as it was.
  if (!normal || normal->empty()) return;
  // The bar is rebuilt from picture 22 on first use and whenever the hovered button changes.
  if (!buttonBarLoaded_ || bar.hovered() != hoveredButton_) {
    buttonBarLoaded_ = true;
    hoveredButton_ = bar.hovered();
    loadInto(viewport_, kButtonBarLayer, *normal);
    // The hovered button shows its part of the highlighted picture.
    const FCVSurface24* lit = pictures_.find(23);
    if (lit && hoveredButton_ != ButtonBar::kNone) {
      // The band at the hovered button's top, kButtonHeight tall and as wide as picture 23, is
      // blended with level 16 onto the same place.
      const int32_t top = ButtonBar::kButtonTops[static_cast<size_t>(hoveredButton_)];
      lit->blend(*viewport_.surface24(kButtonBarLayer), 0, top, 0, top, lit->width(),
                 ButtonBar::kButtonHeight, 16);
    }
  }
  const FCRect at = bar.bounds();
  place(kButtonBarLayer, enabled, at.left, at.top);
}

}  // namespace yumetsu
