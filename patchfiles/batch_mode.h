#pragma once
// The headless mode of patchFiles: the whole run without dialogs. The status and log lines go
// to standard output, information boxes and questions (with the answer taken) to standard
// error, all in UTF-8.

#include <cstdio>

#include "core/key_store.h"
#include "core/launcher.h"
#include "patchfiles/command_line.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {

// Runs the update of the command line's folders. 0 when the update ran without failures
// (and its version was recorded), 1 on a refusal or a failure.
int runBatch(const CommandLine& line, const std::string& programFolder, KeyStore& keys,
             Launcher& launcher, std::FILE* out, std::FILE* err);

// Writes CP932 text as utf8ForDisplay shows it.
void printCp932(std::FILE* file, std::string_view cp932);

}  // namespace patchfiles
