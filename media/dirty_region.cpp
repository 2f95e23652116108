/*
 * Collects rectangles to recompose and hands them out in one batch, five or more merged into their
 * bounding box.
 */
#include "media/dirty_region.h"

#include <algorithm>

namespace yumetsu {

void DirtyRegion::add(const FCRect& rect) {
  if (rect.isEmpty()) return;
  // Only exact duplicates are dropped; overlapping rectangles are kept separately.
  if (std::find(rects_.begin(), rects_.end(), rect) != rects_.end()) return;
  rects_.push_back(rect);
}

std::vector<FCRect> DirtyRegion::take() {
  std::vector<FCRect> out;
  // The swap leaves the set empty, so a second take returns nothing until new adds.
  out.swap(rects_);
  if (out.size() >= kBoundingFrom) {
    FCRect bounds = out.front();
    for (const FCRect& r : out) bounds = bounds.united(r);
    out.assign(1, bounds);
  }
  return out;
}

}  // namespace yumetsu
