#pragma once
// Scene names are file names: a scene's caption names its scenario file ("game\rld\" + caption +
// ".rld"), so a name must be usable as one. Refused are names with "\", "/", ":", "*", "?",
// """, "<", ">", "|" or a control character (as characters: the trail byte of a double-byte
// character is no separator), and the names "." and "..".

#include <optional>

#include "core/fc_string.h"

namespace yumetsu {

// The message that says why name cannot name a scene; nothing when it can. An empty name is
// the caller's business (the dialog stays open without a message).
std::optional<FCString> sceneNameProblem(const FCString& name);

// True when name can name a scene file: not empty and without any of the problems above.
bool isSceneFileName(const FCString& name);

}  // namespace yumetsu
