#pragma once
// Canvas: the drawing surface the chart view paints through. Coordinates are client pixels
// (chart pixels less the view's top-left corner); colours are 0x00BBGGRR. Pictures are named
// by their number (picture 23 is the editor picture "n023"); the canvas resolves them, and a
// picture it cannot resolve draws nothing.

#include <cstdint>

#include "core/fc_point.h"
#include "core/fc_rect.h"

namespace yumetsu {

class UxChartNode;

// Blend levels: 16 is opaque, 8 half, 0 invisible.
inline constexpr int kBlendOpaque = 16;

class Canvas {
public:
  virtual ~Canvas() = default;

  // Nothing is drawn outside area until the next clipTo.
  virtual void clipTo(const FCRect& area) = 0;
  // Fills area with colour.
  virtual void fillRect(const FCRect& area, uint32_t colour) = 0;
  // Blends picture at its own size with its top-left corner at at, weighted by level (0-16).
  virtual void blendPicture(int picture, FCPoint at, int level) = 0;
  // A one-pixel white line from from to to, both ends included.
  virtual void drawLine(FCPoint from, FCPoint to) = 0;
  // The caption and texts of node inside its box (box in client pixels), in the caption font.
  virtual void drawCaption(const UxChartNode& node, const FCRect& box) = 0;
  // The picture that node's command shows (its CG picture or its layout picture) scaled into
  // area, weighted by level; nothing when the node has no such picture or its file is missing.
  virtual void drawThumbnail(const UxChartNode& node, const FCRect& area, int level) = 0;
};

}  // namespace yumetsu
