#include "media/lanczos_stretch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kNearZeroSum = 1.0 / 16;

uint8_t clampPixel(int32_t sum) {
  const int32_t v = (sum + StretchTable::kOne / 2) >> 14;
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

double lanczos3(double x) {
  if (x == 0) return 1.0;
  if (x <= -3 || x >= 3) return 0.0;
  const double px = std::numbers::pi * x;
  return std::sin(px) * std::sin(px / 3) / (px * px / 3);
}

StretchTable buildStretchTable(int sourceLength, int destinationLength) {
  const int64_t S = sourceLength;
  const int64_t D = destinationLength;
  const int taps = static_cast<int>((6 * S + D - 1) / D);
  StretchTable table;
  table.start.resize(static_cast<size_t>(D));
  table.count.resize(static_cast<size_t>(D));
  std::vector<int> idx;
  std::vector<double> w;
  for (int64_t i = 0; i < D; ++i) {
    idx.clear();
    w.clear();
    const int64_t first = static_cast<int64_t>(std::floor(static_cast<double>(S) * (i - 2.5) / D + 0.5));
    double sum = 0;
    for (int t = 0; t < taps; ++t) {
      const int64_t h = first + t;
      const double weight = lanczos3(static_cast<double>(D) * (h + 0.5) / S - (i + 0.5));
      const int clamped = static_cast<int>(std::clamp<int64_t>(h, 0, S - 1));
      sum += weight;
      if (!idx.empty() && idx.back() == clamped) {
        w.back() += weight;
      } else {
        idx.push_back(clamped);
        w.push_back(weight);
      }
    }
    table.start[i] = static_cast<int>(table.index.size());
    if (std::fabs(sum) < kNearZeroSum) {
      const int64_t nearest = std::clamp<int64_t>((2 * i + 1) * S / (2 * D), 0, S - 1);
      table.index.push_back(static_cast<int>(nearest));
      table.weight.push_back(StretchTable::kOne);
      table.count[i] = 1;
      continue;
    }
    int32_t fixedSum = 0;
    size_t largest = 0;
    for (size_t k = 0; k < idx.size(); ++k) {
      const auto fixed = static_cast<int32_t>(std::lround(w[k] / sum * StretchTable::kOne));
      table.index.push_back(idx[k]);
      table.weight.push_back(fixed);
      fixedSum += fixed;
      if (std::abs(fixed) > std::abs(table.weight[table.start[i] + largest])) largest = k;
    }
    table.weight[table.start[i] + largest] += StretchTable::kOne - fixedSum;
    table.count[i] = static_cast<int>(idx.size());
  }
  return table;
}

void lanczosStretch(const PixelView& src, int sx, int sy, int sw, int sh, const PixelView& dst,
                    int dx, int dy, int dw, int dh) {
  // The source rectangle inside the source.
  const int sx0 = std::max(sx, 0);
  const int sy0 = std::max(sy, 0);
  const int sx1 = std::min(sx + sw, src.width);
  const int sy1 = std::min(sy + sh, src.height);
  if (sx1 <= sx0 || sy1 <= sy0 || dw <= 0 || dh <= 0) return;
  const int S_w = sx1 - sx0;
  const int S_h = sy1 - sy0;
  // The destination pixels that are written.
  const int i0 = std::max(0, -dx);
  const int i1 = std::min(dw, dst.width - dx);
  const int j0 = std::max(0, -dy);
  const int j1 = std::min(dh, dst.height - dy);
  if (i1 <= i0 || j1 <= j0) return;
  const int channels = src.channels;

  const StretchTable across = buildStretchTable(S_w, dw);
  const StretchTable down = buildStretchTable(S_h, dh);

  // Horizontal pass over every source line into (i1 - i0) columns.
  const int columns = i1 - i0;
  std::vector<uint8_t> middle(static_cast<size_t>(columns) * channels * S_h);
  for (int y = 0; y < S_h; ++y) {
    const uint8_t* line = src.at(sx0, sy0 + y);
    uint8_t* out = middle.data() + static_cast<size_t>(y) * columns * channels;
    for (int i = i0; i < i1; ++i, out += channels) {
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
    const int n = down.count[j];
    for (int k = 0; k < n; ++k) {
      const int32_t weight = down.weight[down.start[j] + k];
      const uint8_t* in = middle.data() + static_cast<size_t>(down.index[down.start[j] + k]) * columns * channels;
      for (size_t q = 0; q < acc.size(); ++q) acc[q] += in[q] * weight;
    }
    uint8_t* out = dst.at(dx + i0, dy + j);
    for (size_t q = 0; q < acc.size(); ++q) out[q] = clampPixel(acc[q]);
  }
}
