#pragma once
// FCVSurface: an 8-bit off-screen surface: palette indices (or, as an alpha plane, opacity
// values 0-255), a 256-entry palette, an optional alpha plane of its own, a drawing context
// and a lock. Coordinates are top-down; rows are stored bottom-up.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "media/drawing_context.h"
#include "media/fc_dib.h"
#include "media/surface_pixels.h"

namespace yumetsu {

class FCVSurface24;

class FCVSurface {
public:
  using Palette = std::array<RgbQuad, 256>;

  FCVSurface();
  virtual ~FCVSurface();
  FCVSurface(const FCVSurface&) = delete;
  FCVSurface& operator=(const FCVSurface&) = delete;

  // Allocates zeroed pixels (and, with the second form, sets the palette). Out of memory
  // throws NotEnoughMemoryException("FCVSurface - create") ("メモリが足りません！").
  void create(int width, int height);
  void create(int width, int height, const Palette& palette);
  void destroy();  // frees pixels and alpha plane

  bool empty() const { return pixels_.empty(); }
  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  int64_t stride() const { return pixels_.stride(); }
  SurfacePixels& pixels() { return pixels_; }
  const SurfacePixels& pixels() const { return pixels_; }
  uint8_t* row(int y) { return pixels_.row(y); }
  const uint8_t* row(int y) const { return pixels_.row(y); }
  // The value at (x, y); 0 outside the surface.
  uint8_t pixel(int x, int y) const;

  Palette& palette() { return palette_; }
  const Palette& palette() const { return palette_; }
  void setPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);

  // Every pixel (of rect, cut to the surface) gets index.
  void fill(uint8_t index);
  void fill(uint8_t index, const FCRect& rect);
  // Blends the source rectangle (sx, sy, w, h) through the palette onto a true-colour dest at
  // (dx, dy), clipped to both, at level (clamped to 0-16), weighted by this surface's alpha
  // plane when it has one; pixels of transparentIndex (0-255; -1 none) are left out.
  void blend(FCVSurface24& dest, int dx, int dy, int sx, int sy, int w, int h, int level,
             int transparentIndex = -1) const;
  // The indices of rect copied to the same place of an 8-bit dest, clipped.
  void copy(FCVSurface& dest, const FCRect& rect) const;
  // Lanczos resampling of the values of srcRect into destRect of dest (meaningful for alpha
  // planes and grey ramps; indices of a mixed palette do not interpolate).
  void stretch(FCVSurface& dest, const FCRect& destRect, const FCRect& srcRect) const;

  // Attaches an alpha plane of this surface's size, reused when the size matches; a new plane
  // is fully opaque (255). Out of memory: NotEnoughMemoryException("FCVSurface - createAlpha()").
  FCVSurface& createAlpha();
  FCVSurface* alpha() { return alpha_.get(); }
  const FCVSurface* alpha() const { return alpha_.get(); }
  void removeAlpha() { alpha_.reset(); }

  // The counted acquisition of the drawing context; releaseContext lowers the count.
  DrawingContext& drawingContext();
  void releaseContext();
  const DrawingContext& context() const { return context_; }
  // A line in the pen's colour (its low byte as the index) and width, both ends included.
  void drawLine(int x1, int y1, int x2, int y2);

  // Loads a picture of 8 bits or less (".bmp", ".ymg" or a palette PNG) as indices and
  // palette. A missing, unreadable or true-colour picture leaves the surface empty: false.
  bool load(const FCString& path);
  // Saves as ".ymg" (LZSS, not scrambled) or, for any other extension, ".bmp" (8-bit).
  bool save(const FCString& path) const;

  std::recursive_mutex& lock() const { return lock_; }

private:
  SurfacePixels pixels_;
  Palette palette_{};
  std::unique_ptr<FCVSurface> alpha_;
  DrawingContext context_;
  mutable std::recursive_mutex lock_;
};

}  // namespace yumetsu
