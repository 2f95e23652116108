#pragma once
// FCViewport24: a true-colour viewport: a base surface the size of the window's client area,
// a back buffer of the same size, the set of dirty rectangles and the lock around them.
// Presenting composes each dirty rectangle into the back buffer and hands it to the window
// (ViewportPresenter). Headless: with no presenter the back buffer is still composed.

#include "core/clock.h"
#include "core/fc_rect.h"
#include "media/counted_lock.h"
#include "media/dirty_region.h"
#include "media/fc_vsurface24.h"
#include "media/viewport_presenter.h"

namespace yumetsu {

class FCViewport24 {
public:
  // Fades and other waits go through clock.
  explicit FCViewport24(Clock& clock);
  virtual ~FCViewport24();
  FCViewport24(const FCViewport24&) = delete;
  FCViewport24& operator=(const FCViewport24&) = delete;

  // Creates the base surface and the back buffer (black) of the client area's size; the
  // window size follows. Out of memory: NotEnoughMemoryException with the place
  // "FCLayerViewport::createLayerBase()".
  void createLayerBase(int width, int height);
  FCVSurface24& base() { return base_; }
  const FCVSurface24& backBuffer() const { return back_; }

  // The window's client size; rectangles are mapped from base to window coordinates.
  void setWindowSize(int width, int height);
  void setPresenter(ViewportPresenter* presenter) { presenter_ = presenter; }

  // Marks rect dirty; with now, recomposes and shows every pending rectangle at once.
  void present(const FCRect& rect, bool now);
  // Recomposes and shows the pending rectangles (fewer than 5 one by one, else their
  // bounding rectangle).
  void flush();
  // A base rectangle in window coordinates (the same when the sizes match).
  FCRect toWindow(const FCRect& rect) const;

  // The system's window class name of this viewport kind.
  virtual const char* windowClassName() const { return "FCViewport24"; }

  CountedLock& lock() { return lock_; }

protected:
  // Builds the picture of rect in the back buffer; this kind copies the base.
  virtual void compose(const FCRect& rect);
  void markDirty(const FCRect& rect);
  Clock& clock() { return clock_; }
  FCVSurface24& back() { return back_; }

  CountedLock lock_;

private:
  Clock& clock_;
  FCVSurface24 base_;
  FCVSurface24 back_;
  DirtyRegion dirty_;
  ViewportPresenter* presenter_ = nullptr;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
};

}  // namespace yumetsu
