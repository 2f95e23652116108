#pragma once
// drawFittedPicture: the editor's thumbnails and previews: a picture drawn as large as it fits
// into a surface, keeping its aspect, centred on the background colour.

#include <cstdint>

#include "core/fc_rect.h"
#include "media/fc_vsurface24.h"

namespace yumetsu {

// Fills dest with background (0x00BBGGRR), then stretches the whole picture into
// fitInto(picture size, dest size). An empty picture or dest draws nothing more than the
// background. Returns the rectangle the picture took (empty when none).
FCRect drawFittedPicture(const FCVSurface24& picture, FCVSurface24& dest, uint32_t background);

}  // namespace yumetsu
