#pragma once
// Scene names are file names: a scene's caption names its scenario file ("game\rld\" + caption +
// ".rld"), so a name must be usable as one. Refused are names with "\", "/", ":", "*", "?",
// """, "<", ">", "|" or a control character (as characters: the trail byte of a double-byte
// character is no separator), the names "." and "..", names that are not CP932 text (a lone
// lead byte, a byte no character starts with) and names whose file name would be longer than a
// file system holds.

#include <optional>

#include "core/fc_string.h"

namespace yumetsu {

// Why a name cannot name a scene file.
enum class SceneNameFault {
  Empty,
  BadCharacter,  // a separator, a character Windows refuses in file names, a control character
  Dots,          // "." or ".."
  NotCp932,      // not CP932 text: no file can be given this name
  TooLong,       // caption + ".rld" is longer than a file name may be
};

// The fault of name as a scene's file name; nothing when it names a file.
std::optional<SceneNameFault> sceneNameFault(const FCString& name);

// The message that says why name cannot name a scene; nothing when it can. An empty name is
// the caller's business (the dialog stays open without a message).
std::optional<FCString> sceneNameProblem(const FCString& name);

// True when name can name a scene file: no fault at all.
bool isSceneFileName(const FCString& name);

}  // namespace yumetsu
