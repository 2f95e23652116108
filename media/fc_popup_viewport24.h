#pragma once
// FCPopupViewport24: the layered viewport as a top-level popup window instead of a child
// window; it behaves exactly like FCLayerViewport.

#include "media/fc_layer_viewport.h"

namespace yumetsu {

class FCPopupViewport24 : public FCLayerViewport {
public:
  using FCLayerViewport::FCLayerViewport;
  const char* windowClassName() const override { return "FCPopupViewport"; }
};

}  // namespace yumetsu
