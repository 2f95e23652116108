#pragma once
// The debug output channel: lines meant for a developer, not for the user. Silent unless a
// sink is set (tests capture lines) or YUMETSU_DEBUG is set in the environment (lines go to
// stderr).

#include <functional>
#include <string_view>

namespace yumetsu {

void writeDebugLine(std::string_view line);
// Sends debug lines to sink until reset with an empty function.
void setDebugSink(std::function<void(std::string_view)> sink);

}  // namespace yumetsu
