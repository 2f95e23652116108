/*
 * Owns a surface's bottom-up rows: allocate sizes and zeroes them, adopt takes ready rows, clear
 * frees the memory, and view exposes them top-down.
 */
#include "media/surface_pixels.h"

#include <new>

#include "media/fc_dib.h"
#include "media/picture_limits.h"
#include "media/prefault.h"

namespace yumetsu {

void SurfacePixels::allocate(int width, int height, int bytesPerPixel) {
  clear();
  // This check comes after clear, so a zero or negative size leaves an empty buffer, not the old
  // pixels.
  if (width < 1 || height < 1) return;
  if (!pictureFitsLimits(width, height, bytesPerPixel * 8)) throw std::bad_alloc();
  const int64_t stride = dibRowSize(bytesPerPixel * 8, width);
  const size_t size = static_cast<size_t>(stride * height);
  if (size >= kPrefaultFrom) {
    bits_.reserve(size);  // untouched yet: mapped in one call, then zeroed
    prefaultPages(bits_.data(), size);
  }
  bits_.assign(size, 0);
  width_ = width;
  height_ = height;
  bytesPerPixel_ = bytesPerPixel;
  stride_ = stride;
}

void SurfacePixels::adopt(std::vector<uint8_t>&& bits, int width, int height, int bytesPerPixel) {
  bits_ = std::move(bits);
  width_ = width;
  height_ = height;
  bytesPerPixel_ = bytesPerPixel;
  stride_ = dibRowSize(bytesPerPixel * 8, width);
}

void SurfacePixels::clear() {
  bits_.clear();
  bits_.shrink_to_fit();
  width_ = height_ = 0;
  stride_ = 0;
}

PixelView SurfacePixels::view() const {
  // The view starts at the last stored row and steps by minus the stride. Example: with height 3
  // and stride 8, top is byte 16, and each step of −8 moves one line down the picture.
  uint8_t* top = const_cast<uint8_t*>(bits_.data()) + (height_ - 1) * stride_;
  return PixelView{top, -static_cast<ptrdiff_t>(stride_), width_, height_, bytesPerPixel_};
}

}  // namespace yumetsu
