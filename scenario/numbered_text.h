#pragma once
// Texts of the system with numbered places: "%1" … "%9" in a CP932 text replaced by numbers.

#include <cstdint>
#include <initializer_list>

#include "core/fc_string.h"

namespace yumetsu {

// text with every "%n" (n = 1-9) replaced by the n-th value in signed decimal; a place without
// a value is left as it stands. "%" is never a trail byte, so the walk is byte-wise.
FCString numberedText(const char* text, std::initializer_list<int64_t> values);

}  // namespace yumetsu
