#include "media/line_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace yumetsu {

namespace {

// No surface is wider or higher than 32768 pixels: a line is walked only inside this box, so
// that a far-away end point never makes the walk take billions of steps.
constexpr double kFar = 1 << 20;

// Cuts the segment to the box [-kFar, kFar]² (Liang-Barsky); false when it misses the box.
// Segments already inside are left exactly as they are.
bool cutToFarBox(int& x1, int& y1, int& x2, int& y2) {
  auto inside = [](int v) { return v >= -kFar && v <= kFar; };
  if (inside(x1) && inside(y1) && inside(x2) && inside(y2)) return true;
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kFar, kFar - x1, y1 + kFar, kFar - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  const double ox = x1, oy = y1;
  x1 = static_cast<int>(std::lround(ox + t0 * dx));
  y1 = static_cast<int>(std::lround(oy + t0 * dy));
  x2 = static_cast<int>(std::lround(ox + t1 * dx));
  y2 = static_cast<int>(std::lround(oy + t1 * dy));
  return true;
}

}  // namespace

void forEachLinePixel(int x1, int y1, int x2, int y2, int penWidth,
                      const std::function<void(int, int)>& plot) {
  if (!cutToFarBox(x1, y1, x2, y2)) return;
  const int width = penWidth < 1 ? 1 : penWidth;
  const int before = (width - 1) / 2;
  auto dot = [&](int x, int y) {
    for (int v = 0; v < width; ++v)
      for (int u = 0; u < width; ++u) plot(x - before + u, y - before + v);
  };
  const long dx = std::labs(static_cast<long>(x2) - x1);
  const long dy = -std::labs(static_cast<long>(y2) - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  long error = dx + dy;
  for (;;) {
    dot(x1, y1);
    if (x1 == x2 && y1 == y2) break;
    const long e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x1 += stepX;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += stepY;
    }
  }
}

}  // namespace yumetsu
