#pragma once
// Clock: the port for time and waits, so that waits are testable without sleeping.

#include <chrono>

class Clock {
public:
  virtual ~Clock() = default;
  virtual std::chrono::system_clock::time_point now() = 0;
  virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

// The system's clock.
class SystemClock final : public Clock {
public:
  std::chrono::system_clock::time_point now() override { return std::chrono::system_clock::now(); }
  void sleepFor(std::chrono::milliseconds duration) override;
};

Clock& systemClock();
