/*
 * Draws chart elements onto a 24-bit surface, cutting every operation to a clip rectangle that
 * starts as the whole surface and is replaced by clipTo. Pictures come from the editor's picture
 * set by number. Captions use a font opened on first need. Thumbnails come from an optional node
 * picture source, and without one drawThumbnail draws nothing.
 */
#include "editor/model/surface_canvas.h"

#include <algorithm>

#include "editor/model/node_caption.h"
#include "media/fitted_picture.h"
#include "media/glyph_text.h"
#include "media/line_drawing.h"
#include "media/logical_font.h"
#include "media/surface_io.h"
#include "text_texts.h"

namespace yumetsu {

namespace {

constexpr uint32_t kLineColour = 0xFFFFFF;
constexpr uint32_t kThumbnailBackground = 0x004000;

// The common part of a and b (empty when they do not meet).
FCRect common(const FCRect& a, const FCRect& b) {
  // Example: (0,0,10,10) and (5,5,20,20) give (5,5,10,10); for rectangles that do not meet, left
  // passes right or top passes bottom, which every caller tests with isEmpty.
  return FCRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
}

}  // namespace

SurfaceCanvas::SurfaceCanvas(FCVSurface24& target, EditorPictures& pictures,
                             GlyphFontSource& fonts, NodePictureSource* nodePictures)
    : target_(target),
      pictures_(pictures),
      fonts_(fonts),
      nodePictures_(nodePictures),
      clip_(0, 0, target.width(), target.height()) {}

void SurfaceCanvas::clipTo(const FCRect& area) {
  // The area is passed through cutToSurface with the surface's size before it becomes the clip.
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
  // The source offset is how far the clip cut into the picture: a picture placed at x = -3 with
  // the clip starting at 0 is blended from its column 3.
  picture->blend(target_, r.left, r.top, r.left - at.x, r.top - at.y, r.width(), r.height(), level);
}

void SurfaceCanvas::drawLine(FCPoint from, FCPoint to) {
  forEachLinePixel(from.x, from.y, to.x, to.y, 1, [&](int x, int y) {
    // Each pixel of the one-pixel line is tested against the clip on its own, rather than clipping
    // the segment first.
    if (clip_.contains(FCPoint(x, y))) target_.setPixel(x, y, kLineColour);
  });
}

void SurfaceCanvas::drawCaption(const UxChartNode& node, const FCRect& box) {
  // The font is opened at most once; a failure is remembered in captionFontFailed_, so later
  // captions are skipped without another attempt.
  if (!captionFont_ && !captionFontFailed_) {
    LogicalFont font;
    font.height = node_caption::kFontHeight;
    font.faceName = FCString(text_texts::kFaceUiGothic);
    int error = 0;
    captionFont_ = fonts_.open(font, error);
    captionFontFailed_ = !captionFont_;
  }
  if (!captionFont_) return;
  GlyphFont& font = *captionFont_;
  const FCRect area = common(box, clip_);
  if (area.isEmpty()) return;
  // Lines are laid out against the full box and placed from its corner, while drawing is limited
  // to area, the part of the box inside the clip.
  for (const CaptionLine& line :
       layoutNodeCaption(node, box.width(), box.height(),
                         [&](uint16_t code) { return font.advance(code); }))
    drawGlyphText(target_, area, font, FCPoint(box.left + line.at.x, box.top + line.at.y),
                  line.text, node_caption::kColour);
}

void SurfaceCanvas::drawThumbnail(const UxChartNode& node, const FCRect& area, int level) {
  if (!nodePictures_) return;
  const FCRect r = common(area, clip_);
  if (r.isEmpty()) return;
  // The picture is requested again on every call; nothing here keeps it.
  const std::unique_ptr<FCVSurface24> picture = nodePictures_->picture(node);
  if (!picture || picture->empty()) return;
  // The picture is fitted onto a surface the size of the whole area over the thumbnail background,
  // and then only the clipped part is blended, offset by how far the clip cut into the area.
  FCVSurface24 fitted;
  fitted.create(area.width(), area.height());
  drawFittedPicture(*picture, fitted, kThumbnailBackground);
  fitted.blend(target_, r.left, r.top, r.left - area.left, r.top - area.top, r.width(),
               r.height(), level);
}

}  // namespace yumetsu
