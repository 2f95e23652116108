#pragma once
// The kind of a picture file, told by its first bytes.

#include <cstdint>
#include <span>

namespace yumetsu {

enum class PictureKind {
  Ymg,      // 0x47 0x59 0x55 0x1A: the program's own pictures
  Mcg,      // "MCG ": a multi-picture container
  Png,      // 0x89 "PNG"
  Mpeg1,    // 00 00 01 BA then a byte whose high nibble is 2: recognised, not a picture
  Bitmap,   // "BM"
  Unknown,  // anything else: what picture plug-ins were offered on the original platform
};

PictureKind detectPictureKind(std::span<const uint8_t> bytes);

// A short lower-case name: "ymg", "mcg", "png", "mpeg-1", "bmp", "unknown".
const char* pictureKindName(PictureKind kind);

}  // namespace yumetsu
