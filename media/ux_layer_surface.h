#pragma once
// UxLayerSurface: the layer-side wrapper through which a text area draws into the 8-bit
// surface of one layer of a layered viewport: the surface, its palette, the viewport's lock,
// and presenting a rectangle given in surface coordinates.

#include <cstdint>

#include "core/fc_rect.h"
#include "media/fc_layer_viewport.h"

namespace yumetsu {

class UxLayerSurface {
public:
  UxLayerSurface(FCLayerViewport& viewport, int layer) : viewport_(viewport), layer_(layer) {}

  int layer() const { return layer_; }
  // The layer's 8-bit surface; null when the layer is not an 8-bit layer in use.
  FCVSurface* surface() { return viewport_.surface8(layer_); }
  CountedLock& lock() { return viewport_.lock(); }
  int setPaletteEntry(int entry, uint8_t red, uint8_t green, uint8_t blue) {
    return viewport_.setPaletteEntry(layer_, entry, red, green, blue);
  }
  // Marks the window area showing rect (surface coordinates) dirty; with now, shows it.
  void present(const FCRect& rect, bool now);

private:
  FCLayerViewport& viewport_;
  int layer_;
};

}  // namespace yumetsu
