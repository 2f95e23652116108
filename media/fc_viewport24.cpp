/*
 * Keeps the base surface, the back buffer and the dirty region behind lock_. present and flush
 * recompose each pending rectangle through the virtual compose, which derived viewports override.
 * They then hand the composed back buffer, with the rectangle mapped to window coordinates, to the
 * presenter when one is set.
 */
#include "media/fc_viewport24.h"

#include <mutex>

#include "core/diagnostic.h"

namespace yumetsu {

FCViewport24::FCViewport24(Clock& clock) : clock_(clock) {}
FCViewport24::~FCViewport24() = default;

void FCViewport24::createLayerBase(int width, int height) {
  std::lock_guard<CountedLock> guard(lock_);
  // Both surfaces are freed on failure so a half-made pair never remains; the window size is
  // recorded only after both allocations succeed.
  try {
    base_.create(width, height);
    back_.create(width, height);
  } catch (const NotEnoughMemoryException&) {
    base_.destroy();
    back_.destroy();
    throw NotEnoughMemoryException("FCLayerViewport::createLayerBase()");
  }
  windowWidth_ = width;
  windowHeight_ = height;
}

void FCViewport24::setWindowSize(int width, int height) {
  std::lock_guard<CountedLock> guard(lock_);
  windowWidth_ = width;
  windowHeight_ = height;
}

void FCViewport24::markDirty(const FCRect& rect) {
  // Clamped to the base surface so later composition stays inside it.
  dirty_.add(FCRect(std::max(rect.left, 0), std::max(rect.top, 0),
                    std::min(rect.right, base_.width()), std::min(rect.bottom, base_.height())));
}

void FCViewport24::present(const FCRect& rect, bool now) {
  std::lock_guard<CountedLock> guard(lock_);
  markDirty(rect);
  if (now) flush();
}

void FCViewport24::flush() {
  std::lock_guard<CountedLock> guard(lock_);
  for (const FCRect& r : dirty_.take()) {
    compose(r);
    if (presenter_) presenter_->show(back_, r, toWindow(r));
  }
}

FCRect FCViewport24::toWindow(const FCRect& rect) const {
  const int64_t bw = base_.width();
  const int64_t bh = base_.height();
  // A base with no size, or one already matching the window, needs no mapping.
  if (bw == 0 || bh == 0 || (bw == windowWidth_ && bh == windowHeight_)) return rect;
  // Edges are scaled in 64 bits so v * num cannot overflow. Left and top round down, right and
  // bottom round up, so the window rectangle covers the whole area: with base width 640 and window
  // width 800, edges 3 and 5 become 3 (from 3.75) and 7 (from 6.25).
  auto down = [](int64_t v, int64_t num, int64_t den) {
    return static_cast<int32_t>(v * num / den);
  };
  auto up = [](int64_t v, int64_t num, int64_t den) {
    return static_cast<int32_t>((v * num + den - 1) / den);
  };
  return FCRect(down(rect.left, windowWidth_, bw), down(rect.top, windowHeight_, bh),
                up(rect.right, windowWidth_, bw), up(rect.bottom, windowHeight_, bh));
}

void FCViewport24::compose(const FCRect& rect) { base_.copy(back_, rect); }

}  // namespace yumetsu
