#pragma once
// Finding the install folder from a script's "I" line (see InstallRule).

#include <string_view>

#include "core/fc_string.h"
#include "core/key_store.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/script_header.h"
#include "patchfiles/update_ui.h"

namespace patchfiles {

enum class InstallSearch {
  Found,         // folder holds the install folder
  NotFound,      // the rule names no existing folder (no such key or value, no such folder)
  NotSpecified,  // the user gave up choosing the folder
};

struct InstallFolder {
  InstallSearch result = InstallSearch::NotFound;
  FCString folder;  // ends in a separator
};

// Applies rule: type 1 takes the folder written after "1;"; types 2 and 3 the string value of
// the current user's or the machine's keys; type 4 the start folder ("%sys%" standing for the
// Windows folder) when start folder + check file exists, else the folder the user chooses in
// the browser (prompted with title), asking whether to choose again when the check file is
// not in it; any other type the patch folder. A found folder must exist.
InstallFolder findInstallFolder(const InstallRule& rule, std::string_view title,
                                const FCString& patchFolder, const KeyStore& keys, UpdateUi& ui);

// The Windows folder as "%sys%" stands for it: empty for the root, so that "%sys%\x" is "\x".
FCString windowsFolderText();

}  // namespace patchfiles
