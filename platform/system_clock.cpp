/*
 * Supplies the real Clock, handed out as one function-local static instance.
 */
#include "platform/system_clock.h"

#include <thread>

namespace yumetsu {

void SystemClock::sleepFor(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

Clock& systemClock() {
  static SystemClock clock;
  return clock;
}

}  // namespace yumetsu
