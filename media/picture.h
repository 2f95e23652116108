#pragma once
// Picture: a decoded picture: its colour as an FCDib and, when it has one, an 8-bit alpha
// plane of the same size (value 0-255 = opacity; bottom-up rows padded to 4 bytes).

#include <cstdint>
#include <vector>

#include "media/fc_dib.h"

namespace yumetsu {

// What the alpha plane of a picture is: none, a mask, or a full 8-bit plane.
enum class AlphaKind : int { None = 0, Mask = 1, Full = 2 };

struct Picture {
  FCDib dib;
  std::vector<uint8_t> alpha;  // alphaRowSize() × height bytes, or empty
  AlphaKind alphaKind = AlphaKind::None;

  bool hasAlpha() const { return !alpha.empty(); }
  int64_t alphaRowSize() const { return dibRowSize(8, dib.width()); }
};

}  // namespace yumetsu
