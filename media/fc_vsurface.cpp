/*
 * Implements an 8-bit surface of palette indices with its own palette and an optional alpha plane,
 * which is itself an FCVSurface. blend expands the indices through the palette onto a true-colour
 * surface, weighting each pixel by level and the plane. load and save go through the picture
 * loader and encoder, and allocation failures turn into NotEnoughMemoryException.
 */
#include "media/fc_vsurface.h"

#include <cstring>
#include <new>

#include "core/diagnostic.h"
#include "media/blend_rows.h"
#include "media/blit_clip.h"
#include "media/fc_vsurface24.h"
#include "media/line_drawing.h"
#include "media/picture_error.h"
#include "media/picture_file_io.h"
#include "media/picture_loader.h"
#include "media/surface_io.h"

namespace yumetsu {

FCVSurface::FCVSurface() = default;
FCVSurface::~FCVSurface() = default;

void FCVSurface::create(int width, int height) {
  try {
    pixels_.allocate(width, height, 1);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryException("FCVSurface - create");
  }
  // An old alpha plane is dropped because it would no longer match; the first form leaves the
  // palette as it was.
  alpha_.reset();
}

void FCVSurface::create(int width, int height, const Palette& palette) {
  create(width, height);
  palette_ = palette;
}

void FCVSurface::destroy() {
  pixels_.clear();
  alpha_.reset();
}

uint8_t FCVSurface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return row(y)[x];
}

void FCVSurface::setPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
  if (index < 0 || index > 255) return;
  // Entries are kept in blue, green, red, spare-byte order, the same order blend expands them
  // into.
  palette_[index] = RgbQuad{blue, green, red, 0};
}

void FCVSurface::fill(uint8_t index) {
  // Covers the whole pixel buffer in one call, row padding included.
  std::memset(pixels_.data(), index, pixels_.vector().size());
}

void FCVSurface::fill(uint8_t index, const FCRect& rect) {
  const FCRect r = cutToSurface(rect, width(), height());
  for (int y = r.top; y < r.bottom; ++y)
    std::memset(row(y) + r.left, index, static_cast<size_t>(r.right - r.left));
}

void FCVSurface::blend(FCVSurface24& dest, int dx, int dy, int sx, int sy, int w, int h, int level,
                       int transparentIndex) const {
  level = std::clamp(level, 0, 16);
  BlitRect r{dx, dy, sx, sy, w, h};
  if (level == 0 || !clipBlit(r, width(), height(), dest.width(), dest.height())) return;
  // Expands the palette once per call into 4-byte blue, green, red, 0 entries matching the
  // true-colour destination's pixel layout, so blendRowPalette can look each index up directly.
  uint8_t table[256][4];
  for (int i = 0; i < 256; ++i) {
    table[i][0] = palette_[i].blue;
    table[i][1] = palette_[i].green;
    table[i][2] = palette_[i].red;
    table[i][3] = 0;
  }
  for (int y = r.h - 1; y >= 0; --y) {  // memory order (rows are stored bottom-up)
    // The alpha row is read at the same source position as the index row, or is null when the
    // surface has no plane.
    const uint8_t* a = alpha_ ? alpha_->row(r.sy + y) + r.sx : nullptr;
    blendRowPalette(dest.row(r.dy + y) + 4 * r.dx, row(r.sy + y) + r.sx, table, a, r.w, level,
                    transparentIndex);
  }
}

void FCVSurface::copy(FCVSurface& dest, const FCRect& rect) const {
  BlitRect r{
      rect.left, rect.top, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  if (!clipBlit(r, width(), height(), dest.width(), dest.height())) return;
  for (int y = r.h - 1; y >= 0; --y)
    std::memcpy(dest.row(r.dy + y) + r.dx, row(r.sy + y) + r.sx, static_cast<size_t>(r.w));
}

void FCVSurface::stretch(FCVSurface& dest, const FCRect& destRect, const FCRect& srcRect) const {
  // Does nothing when either side is empty; the rectangles are passed on as origin and size with
  // no clipping here.
  if (empty() || dest.empty()) return;
  lanczosStretch(pixels_.view(), srcRect.left, srcRect.top, srcRect.right - srcRect.left,
                 srcRect.bottom - srcRect.top, dest.pixels_.view(), destRect.left, destRect.top,
                 destRect.right - destRect.left, destRect.bottom - destRect.top);
}

FCVSurface& FCVSurface::createAlpha() {
  // A plane of the right size is kept with its values, so a second call does not reset the
  // opacities to 255.
  if (alpha_ && alpha_->width() == width() && alpha_->height() == height()) return *alpha_;
  try {
    // The plane is built in a local first, so alpha_ stays unchanged if allocation throws.
    auto plane = std::make_unique<FCVSurface>();
    plane->pixels_.allocate(width(), height(), 1);
    plane->fill(255);
    alpha_ = std::move(plane);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryException("FCVSurface - createAlpha()");
  }
  return *alpha_;
}

DrawingContext& FCVSurface::drawingContext() {
  ++context_.useCount;
  return context_;
}

void FCVSurface::releaseContext() {
  // The count never drops below zero, so an extra release has no effect.
  if (context_.useCount > 0) --context_.useCount;
}

void FCVSurface::drawLine(int x1, int y1, int x2, int y2) {
  const auto index = static_cast<uint8_t>(context_.penColour & 0xFF);
  forEachLinePixel(x1, y1, x2, y2, context_.penWidth, [&](int x, int y) {
    // Each line pixel is clipped on its own, so a line partly off the surface still draws its
    // visible part.
    if (x >= 0 && y >= 0 && x < width() && y < height()) row(y)[x] = index;
  });
}

bool FCVSurface::load(const FCString& path) {
  // Emptied first so that every failure, including the early false for deeper pictures, leaves the
  // surface empty.
  destroy();
  try {
    LoadedPicture loaded = loadPictureFile(path, PngLayout::KeepPalette);
    const FCDib& dib = loaded.picture.dib;
    if (dib.bitsPerPixel() > 8) return false;
    create(dib.width(), dib.height());
    // Zeroed first so any entry beyond the picture's colour count stays black.
    palette_.fill(RgbQuad{});
    for (size_t i = 0; i < dib.colours.size() && i < 256; ++i) palette_[i] = dib.colours[i];
    const int depth = dib.bitsPerPixel();
    for (int stored = 0; stored < dib.height(); ++stored) {
      const uint8_t* in = dib.storedRow(stored);
      // The DIB's stored rows run bottom-up while row() takes top-down coordinates: with height 4,
      // stored row 0 lands in row 3.
      uint8_t* out = row(dib.height() - 1 - stored);
      for (int x = 0; x < dib.width(); ++x) {
        // 4-bit pixels take the high nibble first (byte 0xAB gives 0xA, then 0xB); the last branch
        // takes bits most significant first.
        out[x] = depth == 8   ? in[x]
                 : depth == 4 ? static_cast<uint8_t>((in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF)
                              : static_cast<uint8_t>((in[x >> 3] >> (7 - (x & 7))) & 1);
      }
    }
    if (loaded.picture.hasAlpha()) {
      FCVSurface& plane = createAlpha();
      std::memcpy(plane.pixels_.data(), loaded.picture.alpha.data(), plane.pixels_.vector().size());
    }
    return true;
  } catch (const PictureError&) {
    destroy();
    return false;
  }
}

bool FCVSurface::save(const FCString& path) const {
  if (empty()) return false;
  try {
    Picture picture;
    picture.dib.create(width(), height(), 8);
    // All 256 palette entries are written and declared used; the indices are then copied in one
    // block.
    std::copy(palette_.begin(), palette_.end(), picture.dib.colours.begin());
    picture.dib.info.clrUsed = 256;
    std::memcpy(picture.dib.bits.data(), pixels_.data(), pixels_.vector().size());
    if (alpha_) {
      picture.alpha = alpha_->pixels_.vector();
      picture.alphaKind = AlphaKind::Full;
    }
    // The encoder is chosen by the path's extension; any PictureError from encoding or writing
    // becomes false.
    writePictureFile(path, encodeForPath(path, picture));
    return true;
  } catch (const PictureError&) {
    return false;
  }
}

}  // namespace yumetsu
