#pragma once
// Reading and writing Windows bitmap files (".bmp") as FCDib.
//
// Read: the 40-byte information header (or a longer one, of which the first 40 bytes and the
// colour masks count) or the older 12-byte core header, converted; plain and bit-field pixels
// at 1, 4, 8, 16, 24 and 32 bits; top-down files are turned bottom-up. Run-length compressed
// bitmaps are refused. An image size in the header that differs from the size computed from
// width, height and depth is corrected to the computed size, with a debug line.

#include <cstdint>
#include <span>
#include <vector>

#include "media/fc_dib.h"

namespace yumetsu {

// Decodes a whole ".bmp" file. Throws PictureError for anything malformed or unsupported.
FCDib decodeBmp(std::span<const uint8_t> file);

// The ".bmp" file of dib: file header, 40-byte information header, the masks of a bit-field
// picture, the colour table and the bits.
std::vector<uint8_t> encodeBmp(const FCDib& dib);

}  // namespace yumetsu
