#pragma once
// CP932 texts at the Qt widget boundary.

#include <QString>

#include <optional>
#include <string_view>

#include "core/fc_string.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {

QString toQt(std::string_view cp932);
inline QString toQt(const FCString& cp932) { return toQt(cp932.view()); }
inline QString toQt(const char* cp932) { return toQt(std::string_view(cp932)); }

// A folder chosen in a Qt dialog (a native path) in the framework's form, ending in "\";
// nullopt when its name cannot be held in CP932.
std::optional<FCString> folderFromQt(const QString& native);

}  // namespace patchfiles
