#pragma once
// ChartIndex: a grid over a chart's children that finds the children meeting an area without
// visiting the others, so that painting a view costs what the view shows, not what the chart
// holds. It answers with positions in the chart's child list, ascending, so that drawing in
// that order keeps the list's drawing order. An index describes the chart as it was when it
// was built: whoever moves, adds, removes or reorders children builds it again.

#include <cstdint>
#include <vector>

#include "core/fc_rect.h"

namespace yumetsu {

class UxChartNode;

class ChartIndex {
public:
  static constexpr int32_t kCellSize = 256;        // chart pixels; grows for very large charts
  static constexpr int32_t kMaxCellsPerNode = 16;  // a node over more cells is always listed
  static constexpr int64_t kMaxCells = 1 << 22;

  // Indexes the children of chart by their rectangles (replacing what was indexed).
  void build(const UxChartNode& chart);
  // Forgets everything: nothing meets any area.
  void clear();
  // The positions in the child list of every child whose rectangle may meet area, ascending
  // and each once; a superset of those that do (the caller tests each rectangle).
  void find(const FCRect& area, std::vector<int32_t>& positions) const;

private:
  // The cell range [first, last] along one axis that span [low, high) covers, clamped.
  struct Span {
    int64_t first, last;
  };
  Span cells(int32_t low, int32_t high, int32_t origin, int64_t count) const;

  int32_t cellSize_ = kCellSize;
  int32_t originX_ = 0, originY_ = 0;
  int64_t columns_ = 0, rows_ = 0;
  std::vector<int32_t> cellStart_;  // per cell, where its positions begin in positions_ (+1 end)
  std::vector<int32_t> positions_;
  std::vector<int32_t> wide_;  // nodes over more than kMaxCellsPerNode cells
};

}  // namespace yumetsu
