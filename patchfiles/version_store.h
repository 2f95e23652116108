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
// Reading never changes the store.
int32_t readInstalledVersion(const VersionStoreRule& store, const FCString& installFolder,
                             const KeyStore& keys);

// Writes version: as text for types 1 to 3, as an integer for type 4; nothing for a store of
// another type. True when written (or when there is no store); false when the store cannot
// be written or its fields are missing.
bool writeInstalledVersion(const VersionStoreRule& store, const FCString& installFolder,
                           KeyStore& keys, std::string_view version);

}  // namespace patchfiles
