#pragma once
// Reading and writing one definition file as a whole, and the report of lines a reader did not
// take. A missing file is not an error (the tables have their defaults); a file that exists but
// cannot be read, or a failed save, throws the file layer's exception. Saving replaces the
// whole file atomically: the new text goes to a temporary file beside it, which is flushed and
// renamed over the old one, so a failure leaves the old file as it was.

#include <optional>
#include <string>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

// A line of a definition file that was not taken, and why (CP932, for the user).
struct DefinitionIssue {
  int line = 0;
  FCString text;
};
using DefinitionIssues = std::vector<DefinitionIssue>;

// The bytes of the file, or nothing when it does not exist. CannotReadException when it exists
// and cannot be read (or is too large to hold).
[[nodiscard]] std::optional<std::string> readDefinitionFile(const FCString& path);

// Replaces the file's content with text, creating its folder when missing (an old project may
// lack "project\settings\"). CannotWriteException when it cannot be written.
void writeDefinitionFile(const FCString& path, const FCString& text);

}  // namespace yumetsu
