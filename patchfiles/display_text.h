#pragma once
// CP932 texts made ready for the screen and the terminal (UTF-8).

#include <string>
#include <string_view>

namespace patchfiles {

// The UTF-8 form of cp932; a byte that is not CP932 appears as "\xNN" instead of vanishing.
std::string utf8ForDisplay(std::string_view cp932);

}  // namespace patchfiles
