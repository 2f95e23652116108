#pragma once
// The lines of an update script ("patchFiles.dat", CP932). Lines end at "\n" (a "\r" before
// it is dropped); each keeps no leading spaces or tabs; empty lines and comment lines (first
// character ";") are left out.

#include <string>
#include <string_view>
#include <vector>

namespace patchfiles {

std::vector<std::string> scriptLines(std::string_view bytes);

}  // namespace patchfiles
