#pragma once
// The rules a new project's name and place must meet: the characters a name may not hold,
// and the path-length budget of a project folder (Windows paths hold at most 260 bytes, and a
// project's deepest files need 43 of them beyond the folder and the name).

#include <cstdint>

#include "core/fc_string.h"

namespace yumetsu {

enum class NameCheck {
  Ok,
  Empty,
  Forbidden,  // a character of \ / : * ? " < > | + , ; = [ ], a control character, or "." / ".."
};

// Checks a project name, typed or taken from a template's title alike.
NameCheck checkProjectName(const FCString& name);

// The path arithmetic of the confirmation page, in bytes of CP932 text.
struct PathBudget {
  int32_t folderBytes = 0;  // the project folder, ending in "\" (the project-named folder included)
  int32_t nameBytes = 0;

  static constexpr int32_t kMaxPath = 260;
  static constexpr int32_t kProjectDepth = 43;
  static constexpr int32_t kNodeNameBase = 245;
  static constexpr int32_t kLongName = 40;
  static constexpr int32_t kShortRoom = 47;

  // The bytes the deepest file of the project needs.
  int32_t required() const { return folderBytes + nameBytes + kProjectDepth; }
  // What is left for names below the project's deepest folder.
  int32_t room() const { return kMaxPath - required(); }
  // The longest node name the project can hold.
  int32_t nodeNameMax() const { return kNodeNameBase - nameBytes - folderBytes; }
  bool noRoom() const { return room() <= 0; }
  bool nameTooLong() const { return nameBytes > kLongName; }
  bool roomShort() const { return room() <= kShortRoom; }
};

}  // namespace yumetsu
