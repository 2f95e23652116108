/*
 * Resamples pixel rectangles with a separable Lanczos-3 filter in fixed point. buildStretchTable
 * turns one direction's scale into per-output-pixel lists of source indices and weights summing to
 * kOne. lanczosStretch builds one table for columns and one for rows, resamples every clipped
 * source line into an 8-bit intermediate buffer, then combines that buffer's rows into the
 * destination. Four-byte pixels use a vector routine chosen once by processor support.
 */
#include "media/lanczos_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace yumetsu {

namespace {

// Weight sums smaller than this in magnitude are not divided by, since that would inflate the
// weights; the nearest source pixel is used instead.
constexpr double kNearZeroSum = 1.0 / 16;

uint8_t clampPixel(int32_t sum) {
  // Adding half of kOne and shifting by 14 (kOne is 2^14) rounds to the nearest integer; e.g.
  // 255·16384 + 100 gives 255, and negative sums from the kernel's negative lobes clamp to 0.
  const int32_t v = (sum + StretchTable::kOne / 2) >> 14;
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// The horizontal pass over one line of 4-byte pixels: each tap adds one pixel times its
// weight to four packed channel sums.
using Int32x4 = int32_t __attribute__((vector_size(16)));
using Byte4 = uint8_t __attribute__((vector_size(4)));

// across describes exactly the output pixels written.
inline void resampleLine4(const uint8_t* line, uint8_t* out, const StretchTable& across) {
  for (size_t i = 0; i < across.count.size(); ++i, out += 4) {
    const int* index = &across.index[across.start[i]];
    const int32_t* weight = &across.weight[across.start[i]];
    const int n = across.count[i];
    Int32x4 acc = {0, 0, 0, 0};
    for (int k = 0; k < n; ++k) {
      Byte4 px;
      std::memcpy(&px, line + index[k] * 4, 4);
      acc += __builtin_convertvector(px, Int32x4) * weight[k];
    }
    for (int c = 0; c < 4; ++c) out[c] = clampPixel(acc[c]);
  }
}

void resampleLine4Portable(const uint8_t* line, uint8_t* out, const StretchTable& across) {
  resampleLine4(line, out, across);
}

#if defined(__x86_64__)
// The same with SSE4.1: a pixel widened to four 32-bit lanes, multiplied and added in one
// step each; rounding, shift and clamping as clampPixel.
__attribute__((target("sse4.1"))) void resampleLine4Sse41(const uint8_t* line, uint8_t* out,
                                                          const StretchTable& across) {
  const __m128i half = _mm_set1_epi32(StretchTable::kOne / 2);
  for (size_t i = 0; i < across.count.size(); ++i, out += 4) {
    const int* index = &across.index[across.start[i]];
    const int32_t* weight = &across.weight[across.start[i]];
    const int n = across.count[i];
    __m128i acc = _mm_setzero_si128();
    for (int k = 0; k < n; ++k) {
      int32_t bytes;
      std::memcpy(&bytes, line + index[k] * 4, 4);
      const __m128i px = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes));
      acc = _mm_add_epi32(acc, _mm_mullo_epi32(px, _mm_set1_epi32(weight[k])));
    }
    acc = _mm_srai_epi32(_mm_add_epi32(acc, half), 14);
    // Signed saturation to 16 bits, then unsigned saturation to bytes, is the 0 to 255 clamp: lane
    // 300 becomes 255 and lane −5 becomes 0.
    const __m128i words = _mm_packs_epi32(acc, acc);
    const int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(out, &packed, 4);
  }
}
#endif

using ResampleLine4 = void (*)(const uint8_t*, uint8_t*, const StretchTable&);

ResampleLine4 chooseResampleLine4() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("sse4.1")) return resampleLine4Sse41;
#endif
  return resampleLine4Portable;
}

}  // namespace

double lanczos3(double x) {
  // At 0 the formula would be 0/0, so the kernel's limit 1 is returned.
  if (x == 0) return 1.0;
  if (x <= -3 || x >= 3) return 0.0;
  const double px = std::numbers::pi * x;
  return std::sin(px) * std::sin(px / 3) / (px * px / 3);
}

StretchTable buildStretchTable(int sourceLength, int destinationLength, int first, int last) {
  const int64_t S = sourceLength;
  const int64_t D = destinationLength;
  // A negative or too large last means up to D; first is then clamped into 0 … last, so an empty
  // range gives empty tables.
  if (last < 0 || last > D) last = destinationLength;
  first = std::clamp(first, 0, last);
  // Rounds 6·S/D up; e.g. S 100, D 50 gives 12 taps, and S 50, D 100 gives 3.
  const int taps = static_cast<int>((6 * S + D - 1) / D);
  StretchTable table;
  table.first = first;
  table.start.resize(static_cast<size_t>(last - first));
  table.count.resize(static_cast<size_t>(last - first));
  std::vector<int> idx;
  std::vector<double> w;
  for (int64_t i = first; i < last; ++i) {
    const size_t at = static_cast<size_t>(i - first);
    idx.clear();
    w.clear();
    // The output pixel's first source tap, hiding the parameter inside the loop; for S 100, D 50,
    // i 0 it is floor(−4.5) = −5, so taps −5 … 6 get kernel arguments −2.75 … 2.75.
    const int64_t first =
        static_cast<int64_t>(std::floor(static_cast<double>(S) * (i - 2.5) / D + 0.5));
    double sum = 0;
    for (int t = 0; t < taps; ++t) {
      const int64_t h = first + t;
      const double weight = lanczos3(static_cast<double>(D) * (h + 0.5) / S - (i + 0.5));
      // Since h rises and clamping keeps order, equal clamped indices are adjacent, so merging
      // with the last entry joins them all: in the example taps −5 … 0 become one tap on pixel 0.
      const int clamped = static_cast<int>(std::clamp<int64_t>(h, 0, S - 1));
      sum += weight;
      if (!idx.empty() && idx.back() == clamped) {
        w.back() += weight;
      } else {
        idx.push_back(clamped);
        w.push_back(weight);
      }
    }
    table.start[at] = static_cast<int>(table.index.size());
    if (std::fabs(sum) < kNearZeroSum) {
      // The source pixel under the output pixel's centre, (i + 0.5)·S / D, floored by integer
      // division.
      const int64_t nearest = std::clamp<int64_t>((2 * i + 1) * S / (2 * D), 0, S - 1);
      table.index.push_back(static_cast<int>(nearest));
      table.weight.push_back(StretchTable::kOne);
      table.count[at] = 1;
      continue;
    }
    int32_t fixedSum = 0;
    size_t largest = 0;
    for (size_t k = 0; k < idx.size(); ++k) {
      const auto fixed = static_cast<int32_t>(std::lround(w[k] / sum * StretchTable::kOne));
      table.index.push_back(idx[k]);
      table.weight.push_back(fixed);
      fixedSum += fixed;
      if (std::abs(fixed) > std::abs(table.weight[table.start[at] + largest])) largest = k;
    }
    // The rounding remainder goes to the largest weight, ties keeping the earliest; e.g. three
    // weights of 1/3 round to 5461 each, sum 16383, and the first becomes 5462.
    table.weight[table.start[at] + largest] += StretchTable::kOne - fixedSum;
    table.count[at] = static_cast<int>(idx.size());
  }
  return table;
}

void lanczosStretch(const PixelView& src, int sx, int sy, int sw, int sh, const PixelView& dst,
                    int dx, int dy, int dw, int dh) {
  // The source rectangle inside the source (64-bit: a rectangle may reach far outside).
  const int sx0 = static_cast<int>(std::max<int64_t>(sx, 0));
  const int sy0 = static_cast<int>(std::max<int64_t>(sy, 0));
  const int sx1 = static_cast<int>(std::min<int64_t>(int64_t{sx} + sw, src.width));
  const int sy1 = static_cast<int>(std::min<int64_t>(int64_t{sy} + sh, src.height));
  if (sx1 <= sx0 || sy1 <= sy0 || dw <= 0 || dh <= 0) return;
  // The scale comes from the clipped source size, so a source rectangle reaching outside the image
  // is stretched over all of dw.
  const int S_w = sx1 - sx0;
  const int S_h = sy1 - sy0;
  // The destination pixels that are written.
  const int i0 = static_cast<int>(std::max<int64_t>(0, -int64_t{dx}));
  // Positions inside the destination rectangle whose pixels fall in dst: dx −10, dw 50 and a dst
  // 30 wide give 10 … 40.
  const int i1 = static_cast<int>(std::min<int64_t>(dw, int64_t{dst.width} - dx));
  const int j0 = static_cast<int>(std::max<int64_t>(0, -int64_t{dy}));
  const int j1 = static_cast<int>(std::min<int64_t>(dh, int64_t{dst.height} - dy));
  if (i1 <= i0 || j1 <= j0) return;
  const int channels = src.channels;

  // Only the visible columns and rows get taps, but against the full dw and dh, so their positions
  // stay those of the whole rectangle.
  const StretchTable across = buildStretchTable(S_w, dw, i0, i1);
  const StretchTable down = buildStretchTable(S_h, dh, j0, j1);

  // Horizontal pass over every source line into (i1 - i0) columns.
  const int columns = i1 - i0;
  // One row per clipped source line, already rounded to 8 bits; the vertical pass reads its rows
  // by down.index.
  std::vector<uint8_t> middle(static_cast<size_t>(columns) * channels * S_h);
  // A function-local static, so the processor check runs on the first call only.
  static const ResampleLine4 resampleLine = chooseResampleLine4();
  for (int y = 0; y < S_h; ++y) {
    const uint8_t* line = src.at(sx0, sy0 + y);
    uint8_t* out = middle.data() + static_cast<size_t>(y) * columns * channels;
    if (channels == 4) {
      resampleLine(line, out, across);
      continue;
    }
    for (int i = 0; i < columns; ++i, out += channels) {
      const int* index = &across.index[across.start[i]];
      const int32_t* weight = &across.weight[across.start[i]];
      const int n = across.count[i];
      for (int c = 0; c < channels; ++c) {
        int32_t acc = 0;
        for (int k = 0; k < n; ++k) acc += line[index[k] * channels + c] * weight[k];
        out[c] = clampPixel(acc);
      }
    }
  }

  // Vertical pass into the destination.
  std::vector<int32_t> acc(static_cast<size_t>(columns) * channels);
  for (int j = j0; j < j1; ++j) {
    std::fill(acc.begin(), acc.end(), 0);
    const int at = j - j0;
    const int n = down.count[at];
    for (int k = 0; k < n; ++k) {
      const int32_t weight = down.weight[down.start[at] + k];
      const uint8_t* in =
          middle.data() + static_cast<size_t>(down.index[down.start[at] + k]) * columns * channels;
      for (size_t q = 0; q < acc.size(); ++q) acc[q] += in[q] * weight;
    }
    uint8_t* out = dst.at(dx + i0, dy + j);
    for (size_t q = 0; q < acc.size(); ++q) out[q] = clampPixel(acc[q]);
  }
}

}  // namespace yumetsu
