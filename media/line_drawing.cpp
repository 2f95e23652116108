#include "media/line_drawing.h"

#include <cstdlib>

void forEachLinePixel(int x1, int y1, int x2, int y2, int penWidth,
                      const std::function<void(int, int)>& plot) {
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
