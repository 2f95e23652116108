#pragma once
// LayerRecord: one of the 180 layers of a layered viewport: its surface (8-bit or true-colour),
// where its source rectangle is drawn in the window, its opacity, z-order and tiling.

#include <cstdint>
#include <memory>

#include "core/fc_rect.h"
#include "media/ux_layer_vsurface.h"

namespace yumetsu {

struct LayerRecord {
  bool inUse = false;
  bool visible = false;
  bool trueColour = false;
  std::unique_ptr<UxLayerVSurface8> surface8;    // 8-bit layers
  std::unique_ptr<UxLayerVSurface24> surface24;  // true-colour layers
  int width = 0;                                 // surface size
  int height = 0;
  FCRect source;  // inside the surface
  int destX = 0;  // in the window
  int destY = 0;
  int destWidth = 0;  // the area the source is drawn (and tiled) into
  int destHeight = 0;
  int offsetX = 0;  // added to the destination point when composing
  int offsetY = 0;
  int alphaMode =
      0;           // 0: opaque; else the alpha plane (true colour) or index 0 transparent (8-bit)
  int level = 16;  // opacity 0-16
  int z = 0;
  uint64_t sequence = 0;  // creation order: breaks ties of z
  bool repeatX = false;
  bool repeatY = false;
  bool centreX = false;
  bool centreY = false;

  // Where the layer lies in the window.
  FCRect destination() const {
    return FCRect(destX + offsetX, destY + offsetY, destX + offsetX + destWidth,
                  destY + offsetY + destHeight);
  }
};

}  // namespace yumetsu
