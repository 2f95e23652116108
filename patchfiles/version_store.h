#pragma once
// The installed version number, read from and written to the store a script names ("U" line,
// see VersionStoreRule). Files of types 1 and 4 lie inside the install folder: a name that
// leaves it is neither read nor written.

#include <cstdint>
#include <string_view>

#include "core/fc_string.h"
#include "core/key_store.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/script_header.h"

namespace patchfiles {

// The stored version as an integer; 0 when the store, its file, key or value is missing.
// Reading never changes the store. A settings file (type 4) that exists but cannot be read
// asks the file layer's retry box through prompter; when the user gives up, the installed
// version is unknown and CannotReadException with the file's path is thrown.
int32_t readInstalledVersion(const VersionStoreRule& store, const FCString& installFolder,
                             const KeyStore& keys, Prompter& prompter = defaultPrompter());

// Writes version: as text for types 1 to 3, as an integer for type 4; nothing for a store of
// another type. True when written (or when there is no store); false when the store cannot
// be written or its fields are missing, and when its file exists but could not be read (the
// retry box of a settings file was given up): nothing is written over a file not read.
bool writeInstalledVersion(const VersionStoreRule& store, const FCString& installFolder,
                           KeyStore& keys, std::string_view version,
                           Prompter& prompter = defaultPrompter());

}  // namespace patchfiles
