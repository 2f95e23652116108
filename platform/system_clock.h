#pragma once
// SystemClock: the Clock of the machine: the system time, and waits that really sleep.

#include "core/clock.h"

namespace yumetsu {

class SystemClock final : public Clock {
public:
  std::chrono::system_clock::time_point now() override { return std::chrono::system_clock::now(); }
  void sleepFor(std::chrono::milliseconds duration) override;
};

// The one SystemClock of the process, for the programs' wiring.
Clock& systemClock();

}  // namespace yumetsu
