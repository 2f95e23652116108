#pragma once
// SurfacePixels: the pixel buffer of a surface: rows stored bottom-up (the first stored row is
// the picture's bottom line), each padded to a multiple of 4 bytes, addressed with top-down
// coordinates (stored row = height − y − 1).

#include <cstdint>
#include <vector>

#include "media/lanczos_stretch.h"

namespace yumetsu {

class SurfacePixels {
public:
  // Allocates zeroed pixels; width or height below 1 gives the empty buffer. Throws
  // std::bad_alloc beyond the picture limits.
  void allocate(int width, int height, int bytesPerPixel);
  // Takes over bottom-up rows of the right size.
  void adopt(std::vector<uint8_t>&& bits, int width, int height, int bytesPerPixel);
  void clear();

  bool empty() const { return bits_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  int bytesPerPixel() const { return bytesPerPixel_; }
  int64_t stride() const { return stride_; }
  uint8_t* data() { return bits_.data(); }
  const uint8_t* data() const { return bits_.data(); }
  std::vector<uint8_t>& vector() { return bits_; }
  const std::vector<uint8_t>& vector() const { return bits_; }
  // Line y counted from the top.
  uint8_t* row(int y) { return bits_.data() + (height_ - 1 - y) * stride_; }
  const uint8_t* row(int y) const { return bits_.data() + (height_ - 1 - y) * stride_; }
  // The whole buffer as a top-down view for the stretcher.
  PixelView view() const;

private:
  std::vector<uint8_t> bits_;
  int width_ = 0;
  int height_ = 0;
  int bytesPerPixel_ = 1;
  int64_t stride_ = 0;
};

}  // namespace yumetsu
