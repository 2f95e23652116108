#pragma once
// UxNodeManagerOwner: what the node manager needs from the project that owns it (the main
// window in the editor): the project folder for per-node files, and the question registry
// that hears of deleted choice branches. A manager without an owner touches no files.

#include <cstdint>

#include "core/fc_string.h"

namespace yumetsu {

class UxNodeManagerOwner {
public:
  virtual ~UxNodeManagerOwner() = default;
  // The project folder (ending in "\"), or empty while the project has none.
  virtual FCString projectFolder() const = 0;
  // A choice branch holding this question id was deleted: the id is free again.
  virtual void releaseQuestionId(int32_t questionId) = 0;
};

}  // namespace yumetsu
