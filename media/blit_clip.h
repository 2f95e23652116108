#pragma once

namespace yumetsu {

// Clipping of a rectangle copied from one surface to another: both rectangles are cut to
// their surfaces, keeping source and destination aligned.

struct BlitRect {
  int dx, dy;  // destination top-left
  int sx, sy;  // source top-left
  int w, h;    // size
};

// Cuts r to a source of srcW × srcH and a destination of dstW × dstH; false when nothing is
// left. A negative size counts as empty.
inline bool clipBlit(BlitRect& r, int srcW, int srcH, int dstW, int dstH) {
  auto clipAxis = [](int& d, int& s, int& n, int srcLen, int dstLen) {
    if (s < 0) {
      n += s;
      d -= s;
      s = 0;
    }
    if (d < 0) {
      n += d;
      s -= d;
      d = 0;
    }
    if (n > srcLen - s) n = srcLen - s;
    if (n > dstLen - d) n = dstLen - d;
    return n > 0;
  };
  return clipAxis(r.dx, r.sx, r.w, srcW, dstW) && clipAxis(r.dy, r.sy, r.h, srcH, dstH);
}

}  // namespace yumetsu
