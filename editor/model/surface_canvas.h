#pragma once
// SurfaceCanvas: a Canvas that draws into a true-colour surface, with the pictures of an
// EditorPictures. Everything is cut to the clip area and to the surface. Captions and
// thumbnails are not drawn yet: boxes show their pictures, bars and marks without text.

#include "core/fc_rect.h"
#include "editor/model/canvas.h"
#include "editor/model/editor_pictures.h"
#include "media/fc_vsurface24.h"

namespace yumetsu {

class SurfaceCanvas final : public Canvas {
public:
  // target and pictures must outlive the canvas; the clip starts as the whole surface.
  SurfaceCanvas(FCVSurface24& target, EditorPictures& pictures);

  void clipTo(const FCRect& area) override;
  void fillRect(const FCRect& area, uint32_t colour) override;
  // Blends with the picture's alpha plane; an absent picture draws nothing.
  void blendPicture(int picture, FCPoint at, int level) override;
  void drawLine(FCPoint from, FCPoint to) override;
  void drawCaption(const UxChartNode& node, const FCRect& box) override {}
  void drawThumbnail(const UxChartNode& node, const FCRect& area, int level) override {}

private:
  FCVSurface24& target_;
  EditorPictures& pictures_;
  FCRect clip_;
};

}  // namespace yumetsu
