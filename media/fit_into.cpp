/*
 * Centres the largest rectangle of the picture's aspect inside an a × b box, using 64-bit integer
 * maths so the cross products cannot overflow 32 bits.
 */
#include "media/fit_into.h"

namespace yumetsu {

FCRect fitInto(int32_t width, int32_t height, int32_t a, int32_t b) {
  if (width <= 0 || height <= 0) return FCRect();
  const int64_t W = width;
  const int64_t H = height;
  auto rect = [](int64_t x, int64_t y, int64_t w, int64_t h) {
    return FCRect(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + w),
                  static_cast<int32_t>(y + h));
  };
  // A taller-than-wide picture is tried full width first and falls back to full height, e.g. 100 ×
  // 200 in 100 × 100: b·W/H = 50, a is not below it, so the result is x 25 to 75, y 0 to 100.
  if (W < H) {
    if (a < b * W / H) return rect(0, (b - a * H / W) / 2, a, a * H / W);
    return rect((a - b * W / H) / 2, 0, b * W / H, b);
  }
  // A picture at least as wide as tall, e.g. 200 × 100 in 100 × 100: h = 50 fits b, so the result
  // is x 0 to 100, y 25 to 75.
  const int64_t h = a * H / W;
  if (b < h) return rect((a - b * W / H) / 2, 0, b * W / H, b);
  return rect(0, (b - h) / 2, a, h);
}

}  // namespace yumetsu
