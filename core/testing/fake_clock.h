#pragma once
// A Clock for tests: time stands still until the test or a wait moves it.

#include "core/clock.h"

namespace yumetsu {

class FakeClock final : public Clock {
public:
  explicit FakeClock(std::chrono::system_clock::time_point start = {}) : now_(start) {}
  std::chrono::system_clock::time_point now() override { return now_; }
  void sleepFor(std::chrono::milliseconds duration) override {
    now_ += duration;
    slept_ += duration;
  }
  void advance(std::chrono::milliseconds duration) { now_ += duration; }
  std::chrono::milliseconds slept() const { return slept_; }

private:
  std::chrono::system_clock::time_point now_;
  std::chrono::milliseconds slept_{0};
};

}  // namespace yumetsu
