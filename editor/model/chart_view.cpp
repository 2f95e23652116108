/*
 * Turns a ChartViewState's pending scroll and damage into pixels in the viewport's base surface.
 * refresh checks the tip timer, paints the chart, brings the overlay layers in step and flushes
 * the viewport, in that order. paintChart first moves the base pixels by the pending scroll,
 * rebuilds the child index when the chart or its generation changed, then paints the damage
 * through a SurfaceCanvas and presents the damaged client rectangles. resize keeps the base, the
 * state and the overlays at one size.
 */
#include "editor/model/chart_view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/model/chart_painter.h"
#include "editor/model/surface_canvas.h"

namespace yumetsu {

ChartView::ChartView(Clock& clock, EditorPictures& pictures, NodePictureSource* nodePictures,
                     GlyphFontSource& fonts)
    : pictures_(pictures),
      nodePictures_(nodePictures),
      fonts_(fonts),
      overlays_(clock),
      viewport_(clock),
      layers_(viewport_, pictures, nodePictures, fonts) {}

ChartView::~ChartView() = default;

void ChartView::resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  const FCVSurface24& base = viewport_.base();
  if (width == base.width() && height == base.height()) return;
  viewport_.resizeLayers(width, height);
  (void)state_.resize(width, height);
  // The new base is black: all of it is painted again, whether or not the view's size moved.
  state_.redrawAll();
  overlays_.resize(ClientSize{width, height});
}

void ChartView::setChart(UxChartNode* chart) { state_.setChart(chart); }

void ChartView::shiftBase(FCPoint scroll) {
  FCVSurface24& base = viewport_.base();
  const int width = base.width();
  const int height = base.height();
  // The pixel showing chart point p moves from p - old origin to p - new origin.
  const int dx = scroll.x, dy = scroll.y;
  // A move of a whole width or height leaves no pixel to keep; recordScroll has then damaged the
  // whole view already.
  if (std::abs(dx) >= width || std::abs(dy) >= height) return;  // nothing stays in view
  const int bytes = base.pixels().bytesPerPixel();
  // Example: dx = 10 in a 100-pixel-wide base gives toX 0, fromX 10 and 90 pixels per row, so
  // column 10 lands at column 0; dx = -10 swaps toX and fromX.
  const int toX = std::max(0, -dx);
  const int fromX = std::max(0, dx);
  const size_t rowBytes = static_cast<size_t>(width - std::abs(dx)) * bytes;
  auto moveRow = [&](int y) {
    std::memmove(base.row(y) + static_cast<size_t>(toX) * bytes,
                 base.row(y + dy) + static_cast<size_t>(fromX) * bytes, rowBytes);
  };
  // Rows are visited so that none is overwritten before it was moved.
  if (dy >= 0) {
    // With dy >= 0 each row reads a lower row that has not been written yet; with dy < 0 the loop
    // runs bottom-up for the same reason.
    for (int y = 0; y + dy < height; ++y) moveRow(y);
  } else {
    for (int y = height - 1; y + dy >= 0; --y) moveRow(y);
  }
  // Every pixel moved, so the whole client is presented.
  viewport_.present(FCRect(0, 0, width, height), false);
}

void ChartView::paintChart() {
  // Without a base (no positive resize yet) the scroll and damage are dropped so they do not pile
  // up.
  if (viewport_.base().empty()) {
    (void)state_.takeScroll();
    (void)state_.takeDamage();
    return;
  }
  const FCPoint scroll = state_.takeScroll();
  const bool shifted = scroll.x != 0 || scroll.y != 0;
  if (shifted) shiftBase(scroll);
  const FCPoint origin(state_.view().left, state_.view().top);
  // After a shift the whole client is presented already.
  const std::vector<FCRect> damage = shifted ? std::vector<FCRect>() : state_.damage();
  // The index is keyed by chart and generation; any change to the children bumps the generation,
  // and a stale index could skip nodes that moved into the damage.
  if (state_.chart() != indexedChart_ || state_.chartGeneration() != indexedGeneration_) {
    indexedChart_ = state_.chart();
    indexedGeneration_ = state_.chartGeneration();
    if (indexedChart_)
      index_.build(*indexedChart_);
    else
      index_.clear();
  }
  SurfaceCanvas canvas(viewport_.base(), pictures_, fonts_, nodePictures_);
  paintDamage(state_, canvas, &index_);
  for (FCRect area : damage) {
    // Damage is in chart pixels and present wants client pixels. Example: view left 200 turns
    // (210, 0, 250, 20) into (10, 0, 50, 20).
    area.offset(-origin.x, -origin.y);
    viewport_.present(area, false);
  }
}

void ChartView::refresh() {
  (void)overlays_.tip.checkTimer();
  paintChart();
  layers_.update(overlays_, state_);
  viewport_.flush();
}

bool ChartView::animating() const {
  return overlays_.info.fading() || overlays_.tip.timerRunning() || overlays_.tip.fading();
}

}  // namespace yumetsu
