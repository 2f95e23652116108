#pragma once
// Conversions between the stored rows of an FCDib and true-colour pixels of 4 bytes (blue,
// green, red, 0), the pixel format of FCVSurface24.

#include <cstdint>

#include "media/fc_dib.h"

namespace yumetsu {

// Writes the width pixels of stored row `row` of dib as blue, green, red, 0 quadruples:
// palette pictures through their colour table (an index past the table gives black), 16- and
// 32-bit pictures through their masks, each channel scaled to 0-255.
void dibRowToBgr0(const FCDib& dib, int row, uint8_t* out);

// A 24-bit FCDib holding the colour of width × height blue, green, red, 0 pixels given as
// bottom-up rows of width × 4 bytes.
FCDib dib24FromBgr0(const uint8_t* pixels, int width, int height);

}  // namespace yumetsu
