#include "editor/model/surface_canvas.h"

#include <algorithm>

#include "media/line_drawing.h"
#include "media/surface_io.h"

namespace yumetsu {

namespace {

constexpr uint32_t kLineColour = 0xFFFFFF;

// The common part of a and b (empty when they do not meet).
FCRect common(const FCRect& a, const FCRect& b) {
  return FCRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
}

}  // namespace

SurfaceCanvas::SurfaceCanvas(FCVSurface24& target, EditorPictures& pictures)
    : target_(target), pictures_(pictures), clip_(0, 0, target.width(), target.height()) {}

void SurfaceCanvas::clipTo(const FCRect& area) {
  clip_ = cutToSurface(area, target_.width(), target_.height());
}

void SurfaceCanvas::fillRect(const FCRect& area, uint32_t colour) {
  const FCRect r = common(area, clip_);
  if (!r.isEmpty()) target_.fill(colour, r);
}

void SurfaceCanvas::blendPicture(int number, FCPoint at, int level) {
  const FCVSurface24* picture = pictures_.find(number);
  if (!picture || picture->empty()) return;
  const FCRect placed(at.x, at.y, at.x + picture->width(), at.y + picture->height());
  const FCRect r = common(placed, clip_);
  if (r.isEmpty()) return;
  picture->blend(target_, r.left, r.top, r.left - at.x, r.top - at.y, r.width(), r.height(), level);
}

void SurfaceCanvas::drawLine(FCPoint from, FCPoint to) {
  forEachLinePixel(from.x, from.y, to.x, to.y, 1, [&](int x, int y) {
    if (clip_.contains(FCPoint(x, y))) target_.setPixel(x, y, kLineColour);
  });
}

}  // namespace yumetsu
