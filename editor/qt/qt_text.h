#pragma once
// CP932 texts and stored paths at the Qt widget boundary: the models keep CP932, widgets and
// Qt's file dialogs get QString.

#include <QString>

#include <optional>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

// The text as shown; a byte that is not CP932 appears as "\xNN" instead of vanishing.
QString toQt(std::string_view cp932);
inline QString toQt(const FCString& cp932) { return toQt(cp932.view()); }

// A widget's text in CP932; nothing when a character cannot be held in CP932.
std::optional<FCString> fromQt(const QString& text);

// A stored path as a native path for Qt; empty when it has no native form.
QString pathToQt(const FCString& stored);
// A path chosen in a Qt dialog in the framework's form ("\" separators); a folder ends in "\".
// Nothing when a name cannot be held in CP932.
std::optional<FCString> pathFromQt(const QString& native);
std::optional<FCString> folderFromQt(const QString& native);

}  // namespace yumetsu
