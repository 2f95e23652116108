#pragma once
// UxLayerVSurface8 and UxLayerVSurface24: the two surface kinds as used inside the layers of
// a layered viewport; each also reports the layer it belongs to.

#include "media/fc_vsurface.h"
#include "media/fc_vsurface24.h"

namespace yumetsu {

class UxLayerVSurface8 : public FCVSurface {
public:
  explicit UxLayerVSurface8(int layer) : layer_(layer) {}
  int layer() const { return layer_; }

private:
  int layer_;
};

class UxLayerVSurface24 : public FCVSurface24 {
public:
  explicit UxLayerVSurface24(int layer) : layer_(layer) {}
  int layer() const { return layer_; }

private:
  int layer_;
};

}  // namespace yumetsu
