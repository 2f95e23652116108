#pragma once
// OverlayFade: an overlay's opacity moving linearly from one value to another over a time,
// read through the Clock port so that a fade is testable without waiting.

#include <chrono>
#include <cstdint>

#include "core/clock.h"

namespace yumetsu {

class OverlayFade {
public:
  static constexpr int32_t kTransparent = 0;
  static constexpr int32_t kOpaque = 255;

  // Fades from the opacity it has now to target (0-255) over duration; a duration of 0 or
  // less reaches target at once. A fade started mid-way continues from where it stands.
  void start(Clock& clock, int32_t target, std::chrono::milliseconds duration);
  // The opacity at the clock's time: 0 (invisible) to 255 (fully drawn).
  int32_t opacity(Clock& clock) const;
  // True when the fade has reached its target.
  bool settled(Clock& clock) const;

private:
  std::chrono::system_clock::time_point start_{};
  std::chrono::milliseconds duration_{0};
  int32_t from_ = kTransparent;
  int32_t to_ = kTransparent;
};

}  // namespace yumetsu
