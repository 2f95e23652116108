#pragma once
// The picture loading chain: a picture file is told by its first bytes and decoded as .ymg,
// PNG or bitmap. Multi-picture containers ("MCG "), MPEG-1 streams and files that only a
// picture plug-in could read are refused with a clear message.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/fc_string.h"
#include "media/picture.h"
#include "media/picture_kind.h"
#include "media/png_codec.h"
#include "media/ymg_header.h"

namespace yumetsu {

// A decoded picture and what its file was.
struct LoadedPicture {
  PictureKind kind = PictureKind::Unknown;
  Picture picture;
  int sourceBitsPerPixel = 0;  // the file's own depth (a PNG's channels × bits)
  YmgHeader ymgHeader;         // for .ymg files
  std::vector<uint8_t> ymgBlock;
};

// Decodes bytes by their kind; PNG pictures are laid out as layout asks. Throws PictureError.
LoadedPicture decodePicture(std::span<const uint8_t> bytes,
                            PngLayout layout = PngLayout::TrueColour);

// Reads and decodes a file (stored CP932 path). Throws PictureError, also for a ".spi" file.
LoadedPicture loadPictureFile(const FCString& path, PngLayout layout = PngLayout::TrueColour);

// Decodes bytes for writing them into another picture file: palette and grey PNGs stay 8-bit
// palette pictures, and PNG colour becomes 24-bit (the padding byte of the surfaces' 32-bit
// layout is not stored). Other kinds keep their own depth. Throws PictureError.
LoadedPicture decodePictureForConversion(std::span<const uint8_t> bytes);

}  // namespace yumetsu
