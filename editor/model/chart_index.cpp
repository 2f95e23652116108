/*
 * Buckets each child's rectangle into the grid cells it covers over the children's bounding box,
 * stored flat: cellStart_ holds prefix sums and positions_ the positions of each cell in turn.
 * Children over too many cells go to wide_ instead and come back from every query. find gathers
 * the cells an area covers, adds wide_, then sorts and removes duplicates.
 */
#include "editor/model/chart_index.h"

#include <algorithm>

#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// Rounds towards minus infinity: floorDiv(-1, 256) is -1 where plain division gives 0, so areas
// left of or above the origin map to negative cells before clamping.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void ChartIndex::clear() {
  columns_ = rows_ = 0;
  cellStart_.clear();
  positions_.clear();
  wide_.clear();
}

// high is exclusive: with origin 0 and cell size 256, [100, 600) covers cells 0 to floorDiv(599,
// 256) = 2. Clamping maps areas beyond the grid to its edge cells, keeping find's answer a
// superset; count is at least 1 wherever this is called.
ChartIndex::Span ChartIndex::cells(int32_t low, int32_t high, int32_t origin, int64_t count) const {
  const int64_t first = floorDiv(int64_t{low} - origin, cellSize_);
  const int64_t last = floorDiv(int64_t{high} - 1 - origin, cellSize_);
  return {std::clamp<int64_t>(first, 0, count - 1), std::clamp<int64_t>(last, 0, count - 1)};
}

void ChartIndex::build(const UxChartNode& chart) {
  clear();
  const UxNodeList& children = chart.subList;
  if (children.count() == 0) return;
  FCRect bounds = children.at(0)->rect;
  for (const UxChartNode* node : children) bounds = bounds.united(node->rect);
  originX_ = bounds.left;
  originY_ = bounds.top;
  cellSize_ = kCellSize;
  // Doubles the cell size until the grid fits kMaxCells: bounds 1,000,000 by 1,200,000 give 3907 ×
  // 4688 cells at 256 and 1954 × 2344 at 512, both too many, and 977 × 1172 at 1024.
  for (;;) {
    columns_ = std::max<int64_t>(1, (int64_t{bounds.width()} + cellSize_ - 1) / cellSize_);
    rows_ = std::max<int64_t>(1, (int64_t{bounds.height()} + cellSize_ - 1) / cellSize_);
    if (columns_ * rows_ <= kMaxCells) break;
    cellSize_ *= 2;
  }

  // Two passes: count each cell's nodes, then place their positions in list order, so that
  // every cell lists its positions ascending.
  cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
  auto forEachCell = [&](const FCRect& r, auto visit) {
    const Span x = cells(r.left, r.right, originX_, columns_);
    const Span y = cells(r.top, r.bottom, originY_, rows_);
    for (int64_t row = y.first; row <= y.last; ++row)
      for (int64_t column = x.first; column <= x.last; ++column)
        visit(static_cast<size_t>(row * columns_ + column));
  };
  // A rectangle over 5 × 4 = 20 cells exceeds kMaxCellsPerNode and goes to wide_ rather than into
  // 20 cells.
  auto isWide = [&](const FCRect& r) {
    const Span x = cells(r.left, r.right, originX_, columns_);
    const Span y = cells(r.top, r.bottom, originY_, rows_);
    return (x.last - x.first + 1) * (y.last - y.first + 1) > kMaxCellsPerNode;
  };
  for (const UxChartNode* node : children) {
    if (node->rect.isEmpty() || isWide(node->rect)) continue;
    forEachCell(node->rect, [&](size_t cell) { ++cellStart_[cell + 1]; });
  }
  // Counts were stored one cell ahead, so this prefix sum turns them into each cell's start, with
  // cellStart_.back() the total.
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  positions_.resize(static_cast<size_t>(cellStart_.back()));
  std::vector<int32_t> next(cellStart_.begin(), cellStart_.end() - 1);
  for (int32_t position = 0; position < children.count(); ++position) {
    const FCRect& r = children.at(position)->rect;
    if (r.isEmpty()) continue;
    if (isWide(r)) {
      wide_.push_back(position);
      continue;
    }
    forEachCell(r, [&](size_t cell) { positions_[static_cast<size_t>(next[cell]++)] = position; });
  }
}

void ChartIndex::find(const FCRect& area, std::vector<int32_t>& positions) const {
  positions.clear();
  if (columns_ == 0 || area.isEmpty()) return;
  const Span x = cells(area.left, area.right, originX_, columns_);
  const Span y = cells(area.top, area.bottom, originY_, rows_);
  for (int64_t row = y.first; row <= y.last; ++row) {
    // A row's cells from x.first to x.last are adjacent in positions_, so one insert copies them
    // all.
    const auto first = static_cast<size_t>(row * columns_ + x.first);
    const auto last = static_cast<size_t>(row * columns_ + x.last);
    positions.insert(positions.end(), positions_.begin() + cellStart_[first],
                     positions_.begin() + cellStart_[last + 1]);
  }
  positions.insert(positions.end(), wide_.begin(), wide_.end());
  // A child over several cells appears once per cell, hence the sort and unique.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

}  // namespace yumetsu
