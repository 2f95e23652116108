#pragma once
// Clock: the port for time and waits, so that waits are testable without sleeping. The
// system's clock is platform/system_clock.h; tests use core/testing/fake_clock.h.

#include <chrono>

namespace yumetsu {

class Clock {
public:
  virtual ~Clock() = default;
  virtual std::chrono::system_clock::time_point now() = 0;
  virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

}  // namespace yumetsu
