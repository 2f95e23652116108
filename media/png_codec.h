#pragma once
// Reading PNG pictures through libpng (palette, grey, grey + alpha, colour, colour + alpha,
// 16-bit and interlaced pictures) and writing them.
//
// Reading is guarded: libpng's user limits cap width and height, and a picture whose
// uncompressed data could not come out of the file's bytes (deflate expands at most 1032
// times) is refused before anything is allocated.

#include <cstdint>
#include <span>
#include <vector>

#include "media/picture.h"

namespace yumetsu {

// What the PNG header says.
struct PngInfo {
  int width = 0;
  int height = 0;
  int bitDepth = 0;    // bits per channel
  int channels = 0;    // 1 palette or grey, 2 grey + alpha, 3 colour, 4 colour + alpha
  int colourType = 0;  // libpng's colour type
  bool interlaced = false;
  bool hasAlpha = false;  // an alpha channel or a transparency chunk
  int bitsPerPixel() const { return bitDepth * channels; }
};

// Reads the header. Throws PictureError.
PngInfo readPngInfo(std::span<const uint8_t> file);

// How decodePng lays out the picture.
enum class PngLayout {
  TrueColour,   // always 32-bit blue, green, red, 0 pixels (the surfaces' format)
  KeepPalette,  // palette and grey pictures without transparency as 8-bit palette pictures
};

// Decodes a whole PNG file into a picture with rows bottom-up; transparency becomes an 8-bit
// alpha plane (AlphaKind::Full). 16-bit channels are scaled to 8 bits. Throws PictureError.
Picture decodePng(std::span<const uint8_t> file, PngLayout layout = PngLayout::TrueColour);

// Encodes picture as a PNG file: pictures of 8 bits or less without alpha as palette
// pictures, others as 8-bit colour (with alpha when the picture has an alpha plane).
std::vector<uint8_t> encodePng(const Picture& picture);

}  // namespace yumetsu
