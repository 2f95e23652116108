// Feeds arbitrary bytes to the PNG reader in both layouts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/picture_error.h"
#include "media/png_codec.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (PngLayout layout : {PngLayout::TrueColour, PngLayout::KeepPalette}) {
    try {
      const Picture picture = decodePng(bytes, layout);
      (void)picture;
    } catch (const PictureError&) {
    }
  }
  return 0;
}
