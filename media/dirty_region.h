#pragma once
// DirtyRegion: the set of window rectangles waiting to be recomposed. Empty rectangles are
// not kept and a rectangle already in the set is not added twice.

#include <vector>

#include "core/fc_rect.h"

namespace yumetsu {

class DirtyRegion {
public:
  // Threshold from which the bounding rectangle is shown instead of each rectangle.
  static constexpr size_t kBoundingFrom = 5;

  void add(const FCRect& rect);
  bool empty() const { return rects_.empty(); }
  size_t size() const { return rects_.size(); }
  // The rectangles to show and clears the set: each pending one when fewer than 5 are
  // pending, otherwise their bounding rectangle alone.
  std::vector<FCRect> take();

private:
  std::vector<FCRect> rects_;
};

}  // namespace yumetsu
