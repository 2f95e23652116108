#pragma once
// SurfaceCanvas: a Canvas that draws into a true-colour surface, with the pictures of an
// EditorPictures, captions in the caption font ("MS UI Gothic", 12 pixels) and thumbnails from
// a NodePictureSource. Everything is cut to the clip area and to the surface.

#include <memory>

#include "core/fc_rect.h"
#include "editor/model/canvas.h"
#include "editor/model/editor_pictures.h"
#include "editor/model/node_picture_source.h"
#include "media/fc_vsurface24.h"
#include "media/glyph_font.h"

namespace yumetsu {

class SurfaceCanvas final : public Canvas {
public:
  // target, pictures, fonts and nodePictures must outlive the canvas; the clip starts as the
  // whole surface. Without nodePictures no thumbnail is drawn; when the caption font cannot be
  // opened, no caption is.
  SurfaceCanvas(FCVSurface24& target, EditorPictures& pictures, GlyphFontSource& fonts,
                NodePictureSource* nodePictures = nullptr);

  void clipTo(const FCRect& area) override;
  void fillRect(const FCRect& area, uint32_t colour) override;
  // Blends with the picture's alpha plane; an absent picture draws nothing.
  void blendPicture(int picture, FCPoint at, int level) override;
  void drawLine(FCPoint from, FCPoint to) override;
  // The lines of layoutNodeCaption in dark grey.
  void drawCaption(const UxChartNode& node, const FCRect& box) override;
  // node's picture fitted into area on dark green (0x004000); read anew on every call.
  void drawThumbnail(const UxChartNode& node, const FCRect& area, int level) override;

private:
  FCVSurface24& target_;
  EditorPictures& pictures_;
  GlyphFontSource& fonts_;
  NodePictureSource* nodePictures_;
  std::shared_ptr<GlyphFont> captionFont_;  // opened on first use
  bool captionFontFailed_ = false;
  FCRect clip_;
};

}  // namespace yumetsu
