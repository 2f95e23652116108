#pragma once
// Helpers shared by the two surface kinds: cutting rectangles to a surface and choosing the
// file format of a save by the path's extension.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "media/picture.h"

namespace yumetsu {

// rect cut to a width × height surface (may come out empty).
inline FCRect cutToSurface(const FCRect& rect, int width, int height) {
  return FCRect(std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
                std::min(rect.bottom, height));
}

// The file bytes of picture for path: ".ymg" (any case) stores LZSS without scrambling,
// anything else a bitmap. Throws PictureError.
std::vector<uint8_t> encodeForPath(const FCString& path, const Picture& picture);

}  // namespace yumetsu
