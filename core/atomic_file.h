#pragma once
// Replacing a whole file so that it is never seen half written: the new bytes go to a new
// temporary file beside it, reach the disk, take the old file's permissions, and only then are
// renamed over it. Whatever fails, the old file stays as it was and no temporary file is left.

#include <string>
#include <string_view>

// Replaces the file at nativePath (a native Linux path) with bytes, or creates it. False on any
// failure, with errno telling why.
bool replaceFileAtomically(const std::string& nativePath, std::string_view bytes);
