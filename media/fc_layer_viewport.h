#pragma once
// FCLayerViewport: a viewport (FCViewport24) with 180 numbered layers above its base surface,
// composed by z-order (ties by creation) and opacity into the back buffer, with fades that
// wait through the Clock port.
//
// Layer indices are 0-179; an operation on an index outside, or on a layer not in use, does
// nothing and returns 0; a done operation returns 1.

#include <cstdint>
#include <span>
#include <vector>

#include "core/fc_string.h"
#include "media/fc_viewport24.h"
#include "media/layer_record.h"

namespace yumetsu {

class FCLayerViewport : public FCViewport24 {
public:
  static constexpr int kLayerCount = 180;
  // Flags of createLayer.
  static constexpr uint32_t kLayerHidden = 0x02;
  static constexpr uint32_t kLayerRepeatX = 0x04;  // tile the source horizontally
  static constexpr uint32_t kLayerRepeatY = 0x08;  // tile the source vertically
  static constexpr uint32_t kLayerCentreX = 0x20;
  static constexpr uint32_t kLayerCentreY = 0x40;
  static constexpr uint32_t kLayerTrueColour = 0x80;
  static constexpr int kKeepLevel = 255;  // showLayer / hideLayer: leave the opacity

  explicit FCLayerViewport(Clock& clock);
  ~FCLayerViewport() override;

  // (Re)creates layer index (an existing layer there is removed first) with a zeroed surface of
  // width × height: true-colour with kLayerTrueColour, else 8-bit. A source size <= 0 means
  // the rest of the surface, a destination size <= 0 the source size; kLayerCentreX/Y replace
  // destX/destY by the centred place in the base; kLayerHidden creates it hidden; z = -1 means
  // z = index. Marks its destination dirty when shown.
  int createLayer(int index, int width, int height, int srcX, int srcY, int srcW, int srcH,
                  int destX, int destY, int destW, int destH, int offsetX, int offsetY,
                  int alphaMode, int level, int z, uint32_t flags);
  // The same with a true-colour surface loaded from a picture file and sized to it; 0 and no
  // layer when the picture cannot be loaded.
  int createLayerFromPicture(int index, const FCString& file, int alphaMode, int level, int z,
                             uint32_t flags, int destX = 0, int destY = 0);
  // Moves the destination point; source, when given, replaces the source rectangle. Marks the
  // old and new areas dirty.
  int moveLayer(int index, int x, int y, const FCRect* source = nullptr);
  // Makes the layer visible / invisible; a level other than 255 also sets the opacity; z, when
  // not -1, moves it in the order.
  int showLayer(int index, int level = kKeepLevel, int z = -1);
  int hideLayer(int index, int level = kKeepLevel);
  // Frees the layer and its surface; with repaint its area is recomposed at once.
  int removeLayer(int index, bool repaint);
  // Opacity 0-16 (clamped); marks the layer dirty.
  int setOpacity(int index, int level);
  // Steps the opacity from `from` to `to` (both clamped to 0-16) by step, recomposing the layer
  // after each step and waiting delayMs between steps; the last level is always `to`. The
  // layer is made visible. A step <= 0 sets `to` at once.
  int fade(int index, int from, int to, int step, int delayMs);
  // Fades from the current level to 0.
  int fadeOut(int index, int step, int delayMs);
  // Fades several layers together over durationMs: triples (index, from, to) ended by -1.
  // Every layer moves one step per frame; there are as many frames as the largest level
  // change, evenly spread over the duration. Returns how many layers took part.
  int fadeGroup(int durationMs, std::span<const int> list);
  int setPaletteEntry(int index, int entry, uint8_t red, uint8_t green, uint8_t blue);
  bool isLayerInUse(int index) const;
  // Follows a window size change: new base and back buffer (black), centred layers centred
  // again, everything dirty.
  void resizeLayers(int width, int height);

  // The layer's record (null when the index is outside or not in use).
  const LayerRecord* layer(int index) const;
  UxLayerVSurface8* surface8(int index);
  UxLayerVSurface24* surface24(int index);
  // The in-use layers by ascending z (ties by creation).
  std::vector<int> order() const;

  const char* windowClassName() const override { return "FCLayerViewport"; }

protected:
  void compose(const FCRect& rect) override;

private:
  LayerRecord* usable(int index);
  void placeCentred(LayerRecord& layer);
  void sortOrder();
  void drawLayer(const LayerRecord& layer, const FCRect& rect);

  std::vector<LayerRecord> layers_;
  std::vector<int> order_;
  uint64_t nextSequence_ = 0;
};

}  // namespace yumetsu
