/*
 * Sends each debug line to the installed sink, else to stderr when YUMETSU_DEBUG is set; one mutex
 * guards both.
 */
#include "core/debug_channel.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace yumetsu {

namespace {
std::mutex sinkMutex;
std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s;
  return s;
}
}  // namespace

void writeDebugLine(std::string_view line) {
  // Held across the sink call, so the sink cannot be replaced while it runs.
  std::lock_guard<std::mutex> lock(sinkMutex);
  if (sink()) {
    sink()(line);
  } else if (std::getenv("YUMETSU_DEBUG")) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

void setDebugSink(std::function<void(std::string_view)> s) {
  std::lock_guard<std::mutex> lock(sinkMutex);
  sink() = std::move(s);
}

}  // namespace yumetsu
