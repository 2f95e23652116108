#include "editor/model/chart_view.h"

#include <vector>

#include "editor/model/chart_painter.h"
#include "editor/model/surface_canvas.h"

namespace yumetsu {

ChartView::ChartView(Clock& clock, EditorPictures& pictures, NodePictureSource* nodePictures,
                     GlyphFontSource& fonts)
    : pictures_(pictures),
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

void ChartView::paintChart() {
  if (viewport_.base().empty()) {
    (void)state_.takeDamage();
    return;
  }
  const FCPoint origin(state_.view().left, state_.view().top);
  const std::vector<FCRect> damage = state_.damage();
  SurfaceCanvas canvas(viewport_.base(), pictures_);
  paintDamage(state_, canvas);
  for (FCRect area : damage) {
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
