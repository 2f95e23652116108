#pragma once
// Resampling with a Lanczos kernel of radius 3, one direction at a time.
//
// For source length S and destination length D, output pixel i takes ceil(6·S / D) source
// pixels h = f, f + 1, … from f = floor(S·(i − 2.5) / D + 0.5), each clamped into 0 … S − 1,
// with the weight L(D·(h + 0.5) / S − (i + 0.5)) (distances measured on the destination
// grid); taps clamping to the same pixel add their weights; the weights are divided by their
// sum and kept in fixed point with 1.0 = 16384, rounded so that they add up to exactly 16384.
// Where the weight sum is zero or near zero (|sum| < 1/16, which happens in large
// enlargements) the output pixel takes the nearest source pixel instead.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace yumetsu {

// The taps of the output pixels first … first + count.size() − 1 of one direction.
struct StretchTable {
  static constexpr int kOne = 16384;
  int first = 0;           // the first output pixel described
  std::vector<int> start;  // per output pixel (from first): its first entry in index/weight
  std::vector<int> count;  // per output pixel (from first): number of taps
  std::vector<int> index;  // source pixel of each tap
  std::vector<int32_t> weight;
};

// The Lanczos-3 kernel L(x).
double lanczos3(double x);

// Builds the table for source length S and destination length D (both >= 1), for the output
// pixels first … last − 1 (last −1: up to D), so that a huge destination of which only a
// few pixels are visible costs only those.
StretchTable buildStretchTable(int sourceLength, int destinationLength, int first = 0,
                               int last = -1);

// A view of pixels: the top line at `top`, the next line `stride` bytes further (negative for
// bottom-up storage), `channels` bytes per pixel.
struct PixelView {
  uint8_t* top;
  ptrdiff_t stride;
  int width;
  int height;
  int channels;
  uint8_t* at(int x, int y) const {
    return top + y * stride + static_cast<ptrdiff_t>(x) * channels;
  }
};

// Resamples the source rectangle (sx, sy, sw, sh) of src into the destination rectangle
// (dx, dy, dw, dh) of dst (same channel count): horizontally, then vertically. The source
// rectangle is cut to the source; only destination pixels inside dst are written.
void lanczosStretch(const PixelView& src, int sx, int sy, int sw, int sh, const PixelView& dst,
                    int dx, int dy, int dw, int dh);

}  // namespace yumetsu
