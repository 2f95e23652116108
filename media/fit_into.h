#pragma once
// fitInto: the largest rectangle of a picture's aspect that fits an a × b box, centred, in
// integer arithmetic (the editor's thumbnails fit a picture with this, then stretch into it).

#include <cstdint>

#include "core/fc_rect.h"

namespace yumetsu {

// The rectangle (inside 0, 0, a, b) for a picture of width × height. An empty picture (width
// or height not positive) fits nothing: the result is the empty rectangle 0, 0, 0, 0.
FCRect fitInto(int32_t width, int32_t height, int32_t a, int32_t b);

}  // namespace yumetsu
