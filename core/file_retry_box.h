#pragma once
// The file layer's retry question: a failed open, read or write of a file shows its path and
// the error's text, titled "FCFile - open" / "FCFile - read" / "FCFile - write", with Retry
// and Cancel. Everything that opens or writes files for the user asks it the same way.

#include "core/fc_string.h"
#include "core/file_failure_text.h"

namespace yumetsu {

class Prompter;

// Asks through prompter about systemError (a SystemError code) on path; true when the user
// chose Retry. handle is named by the read question for an error it has no text for.
[[nodiscard]] bool askRetryFileStep(Prompter& prompter, FileStep step, const FCString& path,
                                    int systemError, int handle = -1);

}  // namespace yumetsu
