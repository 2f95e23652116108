#pragma once
// Texts at the CLI's edge: arguments (UTF-8) into the system's CP932 and the system's texts
// back into UTF-8 for the terminal.

#include <optional>
#include <string>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

// CP932 text as UTF-8; a byte that is not CP932 becomes \xHH, so nothing is lost or mangled.
std::string displayUtf8(std::string_view cp932);

// A command-line argument (UTF-8) as CP932; nothing when CP932 cannot hold it. Paths keep
// their native form, which the path layer accepts as it is.
std::optional<FCString> argumentText(std::string_view utf8);

}  // namespace yumetsu
