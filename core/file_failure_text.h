#pragma once
// What a failed file operation tells the user: the text that follows the file's path, keyed by
// the SystemError code of the failure. The retry boxes of the file layer and every message
// that reports a failed file operation word their reasons from here, so a full disk or a
// read-only file system reads the same wherever it is met.

#include "core/fc_string.h"

namespace yumetsu {

// The text after the path for a failure of the open, read or write step of a file.
enum class FileStep { Open, Read, Write };

// The step's text for systemError, or nullptr when the step has no text of its own for it.
[[nodiscard]] const char* fileFailureText(FileStep step, int systemError);

// path followed by the reason systemError names, as the open step words it; a code without a
// text of its own is named by number ("\n未知のエラーです code:" + code).
[[nodiscard]] FCString describeFileFailure(const FCString& path, int systemError);

}  // namespace yumetsu
