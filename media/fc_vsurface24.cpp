/*
 * Implements a true-colour surface of 4 bytes per pixel whose fourth byte is kept 0, with an
 * optional 8-bit FCVSurface alpha plane. pictureDepth_ and alphaKind_ record what the last taken
 * picture was. setPicture and both loadPicture forms share takePicture, which moves 32-bit rows in
 * or converts other layouts row by row. toPicture and save go the other way, to a 24-bit picture
 * with a full alpha plane.
 */
#include "media/fc_vsurface24.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/diagnostic.h"
#include "media/blend_rows.h"
#include "media/blit_clip.h"
#include "media/dib_pixels.h"
#include "media/line_drawing.h"
#include "media/picture_error.h"
#include "media/picture_file_io.h"
#include "media/picture_loader.h"
#include "media/surface_io.h"

namespace yumetsu {

FCVSurface24::FCVSurface24() = default;
FCVSurface24::~FCVSurface24() = default;

void FCVSurface24::create(int width, int height) {
  try {
    pixels_.allocate(width, height, 4);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryException("FCVSurface24 - create");
  }
  // Depth, alpha plane and alpha kind described the previous picture, so they are cleared.
  alpha_.reset();
  pictureDepth_ = 0;
  alphaKind_ = AlphaKind::None;
}

void FCVSurface24::destroy() {
  pixels_.clear();
  alpha_.reset();
  pictureDepth_ = 0;
  alphaKind_ = AlphaKind::None;
}

uint32_t FCVSurface24::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  const uint8_t* p = row(y) + 4 * x;
  // Bytes 0, 1 and 2 become bits 16-23, 8-15 and 0-7: bytes 0x10, 0x20, 0x30 read as 0x102030.
  // setPixel is the inverse and zeroes byte 3.
  return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

void FCVSurface24::setPixel(int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  uint8_t* p = row(y) + 4 * x;
  p[0] = static_cast<uint8_t>(colour >> 16);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour);
  p[3] = 0;
}

void FCVSurface24::fill(uint32_t colour) { fill(colour, FCRect(0, 0, width(), height())); }

void FCVSurface24::fill(uint32_t colour, const FCRect& rect) {
  const FCRect r = cutToSurface(rect, width(), height());
  // A rectangle cut away entirely leaves the surface untouched.
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The 4-byte pixel is built once, so each pixel costs a single 4-byte copy.
  const uint8_t quad[4] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                           static_cast<uint8_t>(colour), 0};
  uint32_t word;
  std::memcpy(&word, quad, 4);
  for (int y = r.top; y < r.bottom; ++y) {
    uint8_t* p = row(y) + 4 * r.left;
    for (int x = r.left; x < r.right; ++x, p += 4) std::memcpy(p, &word, 4);
  }
}

void FCVSurface24::blend(FCVSurface24& dest, int dx, int dy, int sx, int sy, int w, int h,
                         int level) const {
  level = std::clamp(level, 0, 16);
  BlitRect r{dx, dy, sx, sy, w, h};
  if (level == 0 || !clipBlit(r, width(), height(), dest.width(), dest.height())) return;
  // With kIgnoreAlpha set on the surface, only level weights the blend even when a plane exists.
  const bool useAlpha = alpha_ && !(flags_ & kIgnoreAlpha);
  // Rows are stored bottom-up: walking from the bottom line reads memory forwards, which
  // the processor's prefetching follows far better than a backward walk.
  for (int y = r.h - 1; y >= 0; --y) {
    uint8_t* d = dest.row(r.dy + y) + 4 * r.dx;
    const uint8_t* s = row(r.sy + y) + 4 * r.sx;
    if (useAlpha) {
      blendRowAlpha(d, s, alpha_->row(r.sy + y) + r.sx, r.w, level);
    } else {
      blendRow(d, s, r.w, level);
    }
  }
}

void FCVSurface24::copy(FCVSurface24& dest, const FCRect& rect) const {
  BlitRect r{
      rect.left, rect.top, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  if (!clipBlit(r, width(), height(), dest.width(), dest.height())) return;
  // The rectangle lands at the same place in dest, clipped to both surfaces.
  for (int y = r.h - 1; y >= 0; --y) {  // memory order (rows are stored bottom-up)
    std::memcpy(dest.row(r.dy + y) + 4 * r.dx, row(r.sy + y) + 4 * r.sx,
                static_cast<size_t>(r.w) * 4);
  }
}

void FCVSurface24::stretch(FCVSurface24& dest, const FCRect& destRect,
                           const FCRect& srcRect) const {
  if (empty() || dest.empty()) return;
  const int sw = srcRect.right - srcRect.left;
  const int sh = srcRect.bottom - srcRect.top;
  const int dw = destRect.right - destRect.left;
  const int dh = destRect.bottom - destRect.top;
  lanczosStretch(pixels_.view(), srcRect.left, srcRect.top, sw, sh, dest.pixels_.view(),
                 destRect.left, destRect.top, dw, dh);
  // dest gets or reuses a plane of its own size, resampled with the same rectangles; when this
  // surface has no plane, dest's plane is left alone.
  if (alpha_) {
    FCVSurface& plane = dest.createAlpha();
    lanczosStretch(alpha_->pixels().view(), srcRect.left, srcRect.top, sw, sh,
                   plane.pixels().view(), destRect.left, destRect.top, dw, dh);
  }
}

FCVSurface& FCVSurface24::createAlpha() {
  // A plane of matching size is kept with its values; a new one is built in a local, so alpha_ is
  // unchanged if allocation throws.
  if (alpha_ && alpha_->width() == width() && alpha_->height() == height()) return *alpha_;
  try {
    auto plane = std::make_unique<FCVSurface>();
    plane->pixels().allocate(width(), height(), 1);
    plane->fill(255);
    alpha_ = std::move(plane);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryException("FCVSurface24 - createAlpha()");
  }
  return *alpha_;
}

DrawingContext& FCVSurface24::drawingContext() {
  ++context_.useCount;
  return context_;
}

void FCVSurface24::releaseContext() {
  if (context_.useCount > 0) --context_.useCount;
}

void FCVSurface24::drawLine(int x1, int y1, int x2, int y2) {
  const uint32_t colour = context_.penColour;
  // setPixel clips each pixel and writes the full 24-bit pen colour, unlike the 8-bit surface,
  // which uses only the low byte.
  forEachLinePixel(x1, y1, x2, y2, context_.penWidth,
                   [&](int x, int y) { setPixel(x, y, colour); });
}

void FCVSurface24::setPicture(Picture&& picture, int sourceDepth, uint32_t flags) {
  // paddingIsZero is false here, so the fourth bytes are always cleared.
  takePicture(std::move(picture), sourceDepth, flags, false);
}

void FCVSurface24::takePicture(Picture&& picture, int sourceDepth, uint32_t flags,
                               bool paddingIsZero) {
  FCDib& dib = picture.dib;
  const int w = dib.width();
  const int h = dib.height();
  // A plain 32-bit DIB is moved in without per-pixel conversion; destroy before adopting drops the
  // old plane, depth and kind.
  if (dib.bitsPerPixel() == 32 && !dib.bitFields) {
    // Already the surface's layout: take the rows and clear the fourth bytes (a word at a
    // time, which the compiler turns into wide masks).
    std::vector<uint8_t> bits = std::move(dib.bits);
    constexpr uint8_t kKeep[4] = {0xFF, 0xFF, 0xFF, 0};
    uint32_t keep;
    std::memcpy(&keep, kKeep, 4);
    // Skipped when the caller guarantees zero fourth bytes, as loadPicture does for PNG.
    for (size_t i = 0; !paddingIsZero && i + 4 <= bits.size(); i += 4) {
      uint32_t word;
      std::memcpy(&word, &bits[i], 4);
      word &= keep;
      std::memcpy(&bits[i], &word, 4);
    }
    destroy();
    pixels_.adopt(std::move(bits), w, h, 4);
  } else {
    // Every other layout is converted row by row, with the stored row index used as the memory
    // row, so rows keep their bottom-up order.
    create(w, h);
    for (int stored = 0; stored < h; ++stored)
      dibRowToBgr0(dib, stored, pixels_.data() + stored * pixels_.stride());
  }
  // Records the source picture's depth as reported by the decoder, not the surface's 32 bits.
  pictureDepth_ = sourceDepth;
  alphaKind_ = AlphaKind::None;
  // The plane is taken only when its size is exactly alphaRowSize() * h. Otherwise, or with
  // kLoadIgnoreAlpha, the surface ends with no plane, since both branches above cleared it.
  const bool planeFits = picture.alpha.size() == static_cast<size_t>(picture.alphaRowSize() * h);
  if (picture.hasAlpha() && planeFits && !(flags & kLoadIgnoreAlpha)) {
    // The picture's plane has the surface's size and row layout: take it over.
    alpha_ = std::make_unique<FCVSurface>();
    alpha_->pixels().adopt(std::move(picture.alpha), w, h, 1);
    alphaKind_ = picture.alphaKind;
    if (alphaKind_ == AlphaKind::Mask) {
      // Mask planes become strictly 0 or 255: a stored 1 turns into 255.
      for (uint8_t& v : alpha_->pixels().vector()) v = v ? 255 : 0;
    }
  }
}

bool FCVSurface24::loadPicture(std::span<const uint8_t> bytes, uint32_t flags) {
  try {
    LoadedPicture loaded = decodePicture(bytes, PngLayout::TrueColour);
    // PNG pixels arrive in the surface's own layout, fourth bytes already 0.
    takePicture(std::move(loaded.picture), loaded.sourceBitsPerPixel, flags,
                loaded.kind == PictureKind::Png);
    return true;
  } catch (const PictureError&) {
    // A failed decode leaves the surface empty rather than half-filled.
    destroy();
    return false;
  }
}

bool FCVSurface24::loadPicture(const FCString& path, uint32_t flags) {
  try {
    LoadedPicture loaded = loadPictureFile(path, PngLayout::TrueColour);
    takePicture(std::move(loaded.picture), loaded.sourceBitsPerPixel, flags,
                loaded.kind == PictureKind::Png);
    return true;
  } catch (const PictureError&) {
    destroy();
    return false;
  }
}

Picture FCVSurface24::toPicture() const {
  Picture picture;
  // An empty surface gives a default Picture with no DIB.
  if (empty()) return picture;
  picture.dib.create(width(), height(), 24);
  for (int stored = 0; stored < height(); ++stored) {
    const uint8_t* in = pixels_.data() + stored * pixels_.stride();
    uint8_t* out = picture.dib.storedRow(stored);
    // Each pixel's fourth byte is dropped; stored rows are copied in the same order.
    for (int x = 0; x < width(); ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
  }
  if (alpha_) {
    picture.alpha = alpha_->pixels().vector();
    // The plane is exported as Full whatever kind was loaded, so a mask round-trips as 0/255
    // values.
    picture.alphaKind = AlphaKind::Full;
  }
  return picture;
}

bool FCVSurface24::save(const FCString& path) const {
  if (empty()) return false;
  try {
    // An empty surface returns false before encoding, and any PictureError from encoding or
    // writing also gives false.
    writePictureFile(path, encodeForPath(path, toPicture()));
    return true;
  } catch (const PictureError&) {
    return false;
  }
}

}  // namespace yumetsu
