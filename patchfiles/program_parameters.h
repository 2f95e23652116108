#pragma once
// The parameter text of an update script's program line, split into the program's arguments.

#include <string>
#include <string_view>
#include <vector>

namespace patchfiles {

// A parameter text split into arguments: blanks separate, double quotes group ("a b" is one
// argument, "" an empty one), and a quote is never part of an argument.
std::vector<std::string> splitParameters(std::string_view parameters);

}  // namespace patchfiles
