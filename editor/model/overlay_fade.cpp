/*
 * A fade is stored as a start time, a duration and two opacities; each read computes the opacity
 * from the clock instead of stepping a value.
 */
#include "editor/model/overlay_fade.h"

#include <algorithm>

namespace yumetsu {

void OverlayFade::start(Clock& clock, int32_t target, std::chrono::milliseconds duration) {
  // Read before start_ changes, so a restart begins at the opacity shown now.
  from_ = opacity(clock);
  to_ = std::clamp(target, kTransparent, kOpaque);
  start_ = clock.now();
  duration_ = std::max(duration, std::chrono::milliseconds(0));
}

int32_t OverlayFade::opacity(Clock& clock) const {
  if (duration_.count() == 0) return to_;
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start_);
  if (elapsed >= duration_) return to_;
  if (elapsed.count() <= 0) return from_;
  // For a fade from 0 to 255 over 1000 ms read at 400 ms, the opacity is 255 * 400 / 1000 = 102.
  // The product is computed in 64 bits so long durations cannot overflow it.
  return from_ + static_cast<int32_t>(int64_t{to_ - from_} * elapsed.count() / duration_.count());
}

bool OverlayFade::settled(Clock& clock) const { return opacity(clock) == to_; }

}  // namespace yumetsu
