#pragma once
// FCIdString: a text paired with an int32 id (a registry entry: a name and its number).

#include <cstdint>
#include <utility>

#include "core/fc_string.h"

namespace yumetsu {

class FCIdString : public FCString {
public:
  FCIdString() = default;
  FCIdString(FCString text, int32_t id) : FCString(std::move(text)), id_(id) {}

  int32_t id() const { return id_; }
  void setId(int32_t id) { id_ = id; }

private:
  int32_t id_ = 0;
};

}  // namespace yumetsu
