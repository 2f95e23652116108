/*
 * Keeps kLayerCount layer records, each owning either an 8-bit or a true-colour surface, and
 * composes the visible ones over the base picture. Every public mutator takes lock_, a recursive
 * CountedLock, so createLayer can call removeLayer and createLayerFromPicture can call createLayer
 * while holding it. Changes mark a layer's destination dirty. compose draws the base, then each
 * layer in order_, which sortOrder rebuilds by z and creation sequence. The fades release the lock
 * while sleeping and look the layer up again afterwards.
 */
#include "media/fc_layer_viewport.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace yumetsu {

namespace {

// Callers test the result with isEmpty before using it.
FCRect intersect(const FCRect& a, const FCRect& b) {
  return FCRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
}

// The first tile origin at or before `from` on a grid of `step` starting at `origin`.
int firstTile(int origin, int from, int step) {
  if (from <= origin) return origin;
  // Origin 10, from 47 and step 16 give 10 + 37 / 16 · 16 = 42, the start of the tile that
  // contains 47.
  return origin + (from - origin) / step * step;
}

}  // namespace

// All records start unused, so no layer exists until createLayer fills a slot.
FCLayerViewport::FCLayerViewport(Clock& clock) : FCViewport24(clock), layers_(kLayerCount) {}
FCLayerViewport::~FCLayerViewport() = default;

// Null for an out-of-range index or an unused slot; the mutable counterpart of layer().
LayerRecord* FCLayerViewport::usable(int index) {
  if (index < 0 || index >= kLayerCount || !layers_[index].inUse) return nullptr;
  return &layers_[index];
}

const LayerRecord* FCLayerViewport::layer(int index) const {
  if (index < 0 || index >= kLayerCount || !layers_[index].inUse) return nullptr;
  return &layers_[index];
}

bool FCLayerViewport::isLayerInUse(int index) const { return layer(index) != nullptr; }

UxLayerVSurface8* FCLayerViewport::surface8(int index) {
  LayerRecord* l = usable(index);
  return l ? l->surface8.get() : nullptr;
}

UxLayerVSurface24* FCLayerViewport::surface24(int index) {
  LayerRecord* l = usable(index);
  return l ? l->surface24.get() : nullptr;
}

std::vector<int> FCLayerViewport::order() const {
  // lock() is non-const, so this const member casts the lock; the copy is taken while it is held.
  std::lock_guard<CountedLock> guard(const_cast<CountedLock&>(lock_));
  return order_;
}

void FCLayerViewport::sortOrder() {
  order_.clear();
  for (int i = 0; i < kLayerCount; ++i) {
    if (layers_[i].inUse) order_.push_back(i);
  }
  // Lower z is drawn first, and equal z falls back to creation sequence: of two layers at z 3, the
  // one created later is drawn above.
  std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
    const LayerRecord& la = layers_[a];
    const LayerRecord& lb = layers_[b];
    return la.z != lb.z ? la.z < lb.z : la.sequence < lb.sequence;
  });
}

void FCLayerViewport::placeCentred(LayerRecord& layer) {
  // A base 640 wide and a layer 200 wide give destX 220; a layer wider than the base gets a
  // negative position.
  if (layer.centreX) layer.destX = (base().width() - layer.destWidth) / 2;
  if (layer.centreY) layer.destY = (base().height() - layer.destHeight) / 2;
}

int FCLayerViewport::createLayer(int index, int width, int height, int srcX, int srcY, int srcW,
                                 int srcH, int destX, int destY, int destW, int destH, int offsetX,
                                 int offsetY, int alphaMode, int level, int z, uint32_t flags) {
  // Checked before locking; an out-of-range index returns 0 and changes nothing.
  if (index < 0 || index >= kLayerCount) return 0;
  std::lock_guard<CountedLock> guard(lock_);
  // Recreating an occupied slot first removes the old layer, passing repaint false.
  if (layers_[index].inUse) removeLayer(index, false);
  LayerRecord fresh;
  fresh.trueColour = (flags & kLayerTrueColour) != 0;
  if (fresh.trueColour) {
    fresh.surface24 = std::make_unique<UxLayerVSurface24>(index);
    fresh.surface24->create(width, height);
    // Alpha mode 0 makes the true-colour surface ignore its alpha plane.
    fresh.surface24->setFlags(alphaMode == 0 ? FCVSurface24::kIgnoreAlpha : 0);
  } else {
    fresh.surface8 = std::make_unique<UxLayerVSurface8>(index);
    fresh.surface8->create(width, height);
  }
  fresh.inUse = true;
  fresh.visible = (flags & kLayerHidden) == 0;
  fresh.width = width;
  fresh.height = height;
  // A non-positive source size reaches the surface edge: width 320, srcX 20 and srcW 0 give 300.
  if (srcW <= 0) srcW = width - srcX;
  if (srcH <= 0) srcH = height - srcY;
  fresh.source = FCRect(srcX, srcY, srcX + srcW, srcY + srcH);
  fresh.destWidth = destW > 0 ? destW : srcW;
  fresh.destHeight = destH > 0 ? destH : srcH;
  fresh.destX = destX;
  fresh.destY = destY;
  fresh.offsetX = offsetX;
  fresh.offsetY = offsetY;
  fresh.alphaMode = alphaMode;
  fresh.level = std::clamp(level, 0, 16);
  // z -1 uses the slot index, so by default higher slots lie above lower ones.
  fresh.z = z == -1 ? index : z;
  // Each creation takes a new sequence number, which breaks ties between equal z values.
  fresh.sequence = nextSequence_++;
  fresh.repeatX = (flags & kLayerRepeatX) != 0;
  fresh.repeatY = (flags & kLayerRepeatY) != 0;
  fresh.centreX = (flags & kLayerCentreX) != 0;
  fresh.centreY = (flags & kLayerCentreY) != 0;
  placeCentred(fresh);
  // Only the finished record is moved into the slot, then the drawing order is rebuilt to include
  // it.
  layers_[index] = std::move(fresh);
  sortOrder();
  if (layers_[index].visible) markDirty(layers_[index].destination());
  return 1;
}

int FCLayerViewport::createLayerFromPicture(int index, const FCString& file, int alphaMode,
                                            int level, int z, uint32_t flags, int destX,
                                            int destY) {
  if (index < 0 || index >= kLayerCount) return 0;
  // The picture is loaded into a scratch surface before the lock is taken, so reading the file
  // does not hold the viewport.
  UxLayerVSurface24 probe(index);
  if (!probe.loadPicture(file)) return 0;
  std::lock_guard<CountedLock> guard(lock_);
  // A 1 × 1 true-colour layer is created first, re-entering the recursive lock, and is then given
  // the loaded pixels.
  if (!createLayer(index, 1, 1, 0, 0, 0, 0, destX, destY, 0, 0, 0, 0, alphaMode, level, z,
                   flags | kLayerTrueColour)) {
    return 0;
  }
  LayerRecord& l = layers_[index];
  // Take the loaded pixels and alpha plane, and size the layer to the picture.
  l.surface24->pixels() = std::move(probe.pixels());
  if (probe.alpha()) {
    FCVSurface& plane = l.surface24->createAlpha();
    plane.pixels() = std::move(probe.alpha()->pixels());
  }
  // Read after the pixels move in, so layer, source and destination take the picture's size, and
  // centring is redone for it.
  l.width = l.surface24->width();
  l.height = l.surface24->height();
  l.source = FCRect(0, 0, l.width, l.height);
  l.destWidth = l.width;
  l.destHeight = l.height;
  placeCentred(l);
  if (l.visible) markDirty(l.destination());
  return 1;
}

int FCLayerViewport::moveLayer(int index, int x, int y, const FCRect* source) {
  std::lock_guard<CountedLock> guard(lock_);
  LayerRecord* l = usable(index);
  if (!l) return 0;
  // The old destination is marked before the move and the new one after, so the area the layer
  // leaves is redrawn as well.
  markDirty(l->destination());
  l->destX = x;
  l->destY = y;
  if (source) l->source = *source;
  markDirty(l->destination());
  return 1;
}

int FCLayerViewport::showLayer(int index, int level, int z) {
  std::lock_guard<CountedLock> guard(lock_);
  LayerRecord* l = usable(index);
  if (!l) return 0;
  l->visible = true;
  // kKeepLevel keeps the current opacity and z -1 keeps the stacking; the order is rebuilt only
  // when z actually changes.
  if (level != kKeepLevel) l->level = std::clamp(level, 0, 16);
  if (z != -1 && z != l->z) {
    l->z = z;
    sortOrder();
  }
  markDirty(l->destination());
  return 1;
}

int FCLayerViewport::hideLayer(int index, int level) {
  std::lock_guard<CountedLock> guard(lock_);
  LayerRecord* l = usable(index);
  if (!l) return 0;
  l->visible = false;
  if (level != kKeepLevel) l->level = std::clamp(level, 0, 16);
  // Marking the area lets composing redraw it without the hidden layer.
  markDirty(l->destination());
  return 1;
}

int FCLayerViewport::removeLayer(int index, bool repaint) {
  std::lock_guard<CountedLock> guard(lock_);
  LayerRecord* l = usable(index);
  if (!l) return 0;
  // Captured before the reset, which clears the record and releases its surface.
  const FCRect area = l->destination();
  *l = LayerRecord{};
  sortOrder();
  present(area, repaint);
  return 1;
}

int FCLayerViewport::setOpacity(int index, int level) {
  std::lock_guard<CountedLock> guard(lock_);
  LayerRecord* l = usable(index);
  if (!l) return 0;
  l->level = std::clamp(level, 0, 16);
  markDirty(l->destination());
  return 1;
}

int FCLayerViewport::fade(int index, int from, int to, int step, int delayMs) {
  std::unique_lock<CountedLock> guard(lock_);
  LayerRecord* l = usable(index);
  if (!l) return 0;
  from = std::clamp(from, 0, 16);
  to = std::clamp(to, 0, 16);
  l->visible = true;
  // A step of 0 or less jumps straight to `to` and returns after one present. From 0 to 16 by 4
  // presents 0, 4, 8, 12 and 16, with four sleeps.
  int level = step > 0 ? from : to;
  for (;;) {
    l->level = level;
    present(l->destination(), true);
    if (level == to) return 1;
    // Each step is clamped at `to`, so a step that doesn't divide the distance still ends exactly
    // on it: 0 to 10 by 4 gives 0, 4, 8, 10.
    level = from < to ? std::min(level + step, to) : std::max(level - step, to);
    // Others (text areas, the window) may use the viewport while this thread waits.
    guard.unlock();
    clock().sleepFor(std::chrono::milliseconds(delayMs));
    guard.lock();
    // The record is fetched again because the slot may have been removed or recreated while the
    // lock was released.
    l = usable(index);
    if (!l) return 0;  // removed meanwhile
  }
}

int FCLayerViewport::fadeOut(int index, int step, int delayMs) {
  int from = 0;
  {
    std::lock_guard<CountedLock> guard(lock_);
    LayerRecord* l = usable(index);
    if (!l) return 0;
    // The fade starts from the current level; this lock is released before fade takes it again.
    from = l->level;
  }
  return fade(index, from, 0, step, delayMs);
}

int FCLayerViewport::fadeGroup(int durationMs, std::span<const int> list) {
  struct Part {
    int index, from, to;
  };
  std::unique_lock<CountedLock> guard(lock_);
  std::vector<Part> parts;
  // The list holds (index, from, to) triples ending at -1 or at the list end; an incomplete last
  // triple and unused layers are skipped.
  for (size_t i = 0; i + 2 < list.size() && list[i] != -1; i += 3) {
    if (!usable(list[i])) continue;
    parts.push_back({list[i], std::clamp(list[i + 1], 0, 16), std::clamp(list[i + 2], 0, 16)});
  }
  if (parts.empty()) return 0;
  int frames = 0;
  // frames is the largest level change, so the widest fade moves one level per frame.
  for (const Part& p : parts) frames = std::max(frames, std::abs(p.to - p.from));
  for (int frame = 0;; ++frame) {
    for (const Part& p : parts) {
      LayerRecord* l = usable(p.index);
      if (!l) continue;
      l->visible = true;
      // Parts 0→16 and 16→8 give 16 frames; at frame 4 the first is at 4 and the second at 16 +
      // (−8 · 4) / 16 = 14, with division truncating toward zero.
      l->level = frames == 0 ? p.to : p.from + (p.to - p.from) * frame / frames;
      markDirty(l->destination());
    }
    // One flush per frame shows every layer of the group at its new level together.
    flush();
    if (frame >= frames) break;
    guard.unlock();
    // Each pause is durationMs split over the frames and truncated: 500 ms over 16 frames sleeps
    // 31 ms. With 0 frames the targets are applied once, without sleeping.
    clock().sleepFor(std::chrono::milliseconds(durationMs / std::max(frames, 1)));
    guard.lock();
  }
  return static_cast<int>(parts.size());
}

int FCLayerViewport::setPaletteEntry(int index, int entry, uint8_t red, uint8_t green,
                                     uint8_t blue) {
  std::lock_guard<CountedLock> guard(lock_);
  LayerRecord* l = usable(index);
  // Only 8-bit layers have a palette; true-colour layers return 0.
  if (!l || !l->surface8 || entry < 0 || entry > 255) return 0;
  l->surface8->setPaletteEntry(entry, red, green, blue);
  markDirty(l->destination());
  return 1;
}

void FCLayerViewport::resizeLayers(int width, int height) {
  std::lock_guard<CountedLock> guard(lock_);
  // Rebuilds the base at the new size, then recentres flagged layers against it and marks the
  // whole area dirty.
  createLayerBase(width, height);
  for (LayerRecord& l : layers_) {
    if (l.inUse) placeCentred(l);
  }
  markDirty(FCRect(0, 0, width, height));
}

void FCLayerViewport::compose(const FCRect& rect) {
  FCViewport24::compose(rect);
  // Layers are drawn back to front in order_; hidden layers and those at level 0 are skipped.
  for (int index : order_) {
    const LayerRecord& l = layers_[index];
    if (l.visible && l.level > 0) drawLayer(l, rect);
  }
}

void FCLayerViewport::drawLayer(const LayerRecord& l, const FCRect& rect) {
  const FCRect dest = l.destination();
  const FCRect area = intersect(dest, rect);
  const int sw = l.source.right - l.source.left;
  const int sh = l.source.bottom - l.source.top;
  if (area.isEmpty() || sw <= 0 || sh <= 0) return;
  // A repeating axis starts at the tile containing the area's edge; a non-repeating axis starts at
  // the destination edge and draws a single tile.
  const int ty0 = l.repeatY ? firstTile(dest.top, area.top, sh) : dest.top;
  const int tx0 = l.repeatX ? firstTile(dest.left, area.left, sw) : dest.left;
  for (int ty = ty0; ty < area.bottom; ty += sh) {
    for (int tx = tx0; tx < area.right; tx += sw) {
      const FCRect part = intersect(FCRect(tx, ty, tx + sw, ty + sh), area);
      if (!part.isEmpty()) {
        // The part's offset inside its tile gives the source position: a tile at 42 with the part
        // at 47 reads from source.left + 5.
        const int sx = l.source.left + (part.left - tx);
        const int sy = l.source.top + (part.top - ty);
        const int w = part.right - part.left;
        const int h = part.bottom - part.top;
        if (l.trueColour) {
          l.surface24->blend(back(), part.left, part.top, sx, sy, w, h, l.level);
        } else {
          // A nonzero alpha mode makes palette index 0 transparent on 8-bit layers; -1 means no
          // transparent index.
          l.surface8->blend(back(), part.left, part.top, sx, sy, w, h, l.level,
                            l.alphaMode ? 0 : -1);
        }
      }
      // Without repetition the single tile is drawn once and the loops stop.
      if (!l.repeatX) break;
    }
    if (!l.repeatY) break;
  }
}

}  // namespace yumetsu
