#pragma once
// Straight lines on a pixel grid: every pixel from (x1, y1) to (x2, y2), both ends included,
// chosen by Bresenham's rule; a pen wider than 1 draws a square of its width centred on each
// pixel.

#include <functional>

namespace yumetsu {

// Calls plot(x, y) for each pixel of the line; the caller clips. Parts of the line more than
// 2^20 pixels away from the origin are cut off first, so a far end point costs no time.
void forEachLinePixel(int x1, int y1, int x2, int y2, int penWidth,
                      const std::function<void(int, int)>& plot);

}  // namespace yumetsu
