#pragma once
// PictureError: a picture file that cannot be read (malformed, truncated, unsupported). The
// message says what is wrong in plain English; readers throw it, loaders turn it into an
// empty picture.

#include <stdexcept>
#include <string>

namespace yumetsu {

class PictureError : public std::runtime_error {
public:
  explicit PictureError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace yumetsu
