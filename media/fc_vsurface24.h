#pragma once
// FCVSurface24: a true-colour off-screen surface: pixels of 4 bytes (blue, green, red, 0),
// an optional alpha plane (an 8-bit FCVSurface of the same size whose value is the pixel's
// opacity), flags, a drawing context and a lock. Colours given as numbers are 0x00BBGGRR.
// Coordinates are top-down; rows are stored bottom-up.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "media/drawing_context.h"
#include "media/fc_vsurface.h"
#include "media/picture.h"
#include "media/surface_pixels.h"

namespace yumetsu {

class FCVSurface24 {
public:
  static constexpr uint32_t kIgnoreAlpha = 0x1;        // flags: blend without the alpha plane
  static constexpr uint32_t kLoadIgnoreAlpha = 0x100;  // loadPicture: attach no alpha plane

  FCVSurface24();
  virtual ~FCVSurface24();
  FCVSurface24(const FCVSurface24&) = delete;
  FCVSurface24& operator=(const FCVSurface24&) = delete;

  // Allocates black pixels. Out of memory: NotEnoughMemoryException("FCVSurface24 - create").
  void create(int width, int height);
  void destroy();

  bool empty() const { return pixels_.empty(); }
  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  int64_t stride() const { return pixels_.stride(); }
  SurfacePixels& pixels() { return pixels_; }
  const SurfacePixels& pixels() const { return pixels_; }
  uint8_t* row(int y) { return pixels_.row(y); }
  const uint8_t* row(int y) const { return pixels_.row(y); }
  // The colour at (x, y) as 0x00BBGGRR; 0 outside the surface.
  uint32_t pixel(int x, int y) const;
  void setPixel(int x, int y, uint32_t colour);

  uint32_t flags() const { return flags_; }
  void setFlags(uint32_t flags) { flags_ = flags; }

  // Every pixel (of rect, cut to the surface) gets the colour's bytes blue, green, red, 0.
  void fill(uint32_t colour);
  void fill(uint32_t colour, const FCRect& rect);
  // Blends the source rectangle (sx, sy, w, h) onto dest at (dx, dy), clipped to both, at
  // level (clamped to 0-16); see blend_rows.h for the arithmetic. The alpha plane weighs each
  // pixel unless there is none or flag kIgnoreAlpha is set.
  void blend(FCVSurface24& dest, int dx, int dy, int sx, int sy, int w, int h, int level) const;
  // A level-16 blend of rect to the same place of dest, without alpha.
  void copy(FCVSurface24& dest, const FCRect& rect) const;
  // Lanczos-3 resampling of srcRect into destRect of dest (lanczos_stretch.h). When this
  // surface has an alpha plane, dest gets one and it is resampled the same way.
  void stretch(FCVSurface24& dest, const FCRect& destRect, const FCRect& srcRect) const;

  // Attaches an alpha plane of this surface's size, reused when the size matches; a new plane
  // is fully opaque (255). Out of memory: NotEnoughMemoryException("FCVSurface24 - createAlpha()").
  FCVSurface& createAlpha();
  FCVSurface* alpha() { return alpha_.get(); }
  const FCVSurface* alpha() const { return alpha_.get(); }
  void removeAlpha() { alpha_.reset(); }

  DrawingContext& drawingContext();
  void releaseContext();
  const DrawingContext& context() const { return context_; }
  // A line in the pen's colour and width, both ends included, clipped to the surface.
  void drawLine(int x1, int y1, int x2, int y2);

  // The loading chain: ".ymg" (alpha plane attached unless kLoadIgnoreAlpha), PNG, bitmap.
  // Records the picture's depth and alpha kind; a mask (kind 1) plane is normalised so that
  // every non-zero value becomes 255. A missing or unreadable file leaves the surface empty
  // and returns false.
  bool loadPicture(const FCString& path, uint32_t flags = 0);
  bool loadPicture(std::span<const uint8_t> bytes, uint32_t flags = 0);
  // Takes a decoded picture (sourceDepth: the file's own bits per pixel).
  void setPicture(Picture&& picture, int sourceDepth, uint32_t flags = 0);
  bool load(const FCString& path) { return loadPicture(path, 0); }
  // Saves as ".ymg" (24-bit, LZSS, not scrambled, with the alpha plane) or, for any other
  // extension, as a 24-bit ".bmp". False on failure.
  bool save(const FCString& path) const;
  // The surface as a 24-bit picture with its alpha plane (AlphaKind::Full).
  Picture toPicture() const;

  int pictureDepth() const { return pictureDepth_; }
  AlphaKind alphaKind() const { return alphaKind_; }

  std::recursive_mutex& lock() const { return lock_; }

private:
  // setPicture; paddingIsZero: the fourth bytes of 32-bit pixels are known to be 0 already.
  void takePicture(Picture&& picture, int sourceDepth, uint32_t flags, bool paddingIsZero);

  SurfacePixels pixels_;
  std::unique_ptr<FCVSurface> alpha_;
  uint32_t flags_ = 0;
  int pictureDepth_ = 0;
  AlphaKind alphaKind_ = AlphaKind::None;
  DrawingContext context_;
  mutable std::recursive_mutex lock_;
};

}  // namespace yumetsu
