/*
 * Presents a layer's surface-space rectangle in the viewport by shifting it into window
 * coordinates while holding the viewport's lock.
 */
#include "media/ux_layer_surface.h"

#include <mutex>

namespace yumetsu {

void UxLayerSurface::present(const FCRect& rect, bool now) {
  std::lock_guard<CountedLock> guard(viewport_.lock());
  const LayerRecord* l = viewport_.layer(layer_);
  if (!l) return;
  const FCRect dest = l->destination();
  FCRect window = rect;
  window.offset(dest.left - l->source.left, dest.top - l->source.top);
  viewport_.present(window, now);
}

}  // namespace yumetsu
