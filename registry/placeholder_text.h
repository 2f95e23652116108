#pragma once
// System texts with numbered places: every "%1" … "%9" replaced by the matching value. "%" is
// below 0x40, never a trail byte, so the walk is byte-wise; a place without a value stays.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

FCString fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

// A number as decimal text, for the values above.
std::string decimal(int64_t value);

}  // namespace yumetsu
