// Feeds arbitrary bytes to the .ymg reader, and loads what it accepts into a surface.
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/fc_vsurface24.h"
#include "media/picture_error.h"
#include "media/ymg_codec.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  try {
    YmgImage image = decodeYmg(bytes);
    FCVSurface24 surface;
    surface.setPicture(std::move(image.picture), static_cast<int>(image.header.bitsPerPixel));
  } catch (const PictureError&) {
  }
  return 0;
}
