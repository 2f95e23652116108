#pragma once
// ViewportPresenter: the window side of a viewport. The viewport composes its back buffer and
// hands each finished rectangle to the presenter, which shows it in the window (stretched when
// the window's size differs from the base surface's). The editor's user interface implements
// it; tests record what was shown.

#include "core/fc_rect.h"

namespace yumetsu {

class FCVSurface24;

class ViewportPresenter {
public:
  virtual ~ViewportPresenter() = default;
  // Shows `source` of backBuffer at `target` in window coordinates.
  virtual void show(const FCVSurface24& backBuffer, const FCRect& source, const FCRect& target) = 0;
};

}  // namespace yumetsu
