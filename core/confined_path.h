#pragma once
// The one join for paths that come from outside the program (a project file, a package, a
// script, a clipboard text, a scene caption used as a file name): the result stays inside the
// base folder or the join is refused.

#include "core/fc_string.h"

namespace yumetsu {

// Why a join was refused.
enum class Confinement {
  Inside,           // accepted
  Absolute,         // starts with "\" or "/"
  DriveLetter,      // "C:..." or "\\server\..."
  ParentComponent,  // a ".." component
  BadName,          // a zero byte, or a name that is not valid CP932
  LeavesBase,       // an existing component is a symbolic link leading out of the base
  BaseMissing,      // the base folder cannot be resolved
};

struct ConfinedPath {
  FCString path;  // base + "\" + relative, in the framework's form; empty when refused
  Confinement result = Confinement::Inside;

  explicit operator bool() const { return result == Confinement::Inside; }
};

// Joins relative to base (a stored folder path). Refuses what Confinement lists; the part of
// the joined path that exists is resolved (symbolic links and the case fallback included) and
// must lie inside the resolved base folder. An empty relative path gives the base itself.
ConfinedPath joinConfined(const FCString& base, const FCString& relative);

// True when path is folder or lies inside it, both (stored paths) resolved as the file system
// sees them: symbolic links and the case fallback in their existing part, "." parts, repeated
// and final separators; a part that does not exist is taken as written. False when either
// cannot be resolved.
[[nodiscard]] bool liesWithin(const FCString& path, const FCString& folder);

}  // namespace yumetsu
