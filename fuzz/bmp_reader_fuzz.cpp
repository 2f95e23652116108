// Feeds arbitrary bytes to the bitmap reader, and writes back what it accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/bmp_codec.h"
#include "media/dib_pixels.h"
#include "media/picture_error.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const FCDib dib = decodeBmp(std::span<const uint8_t>(data, size));
    std::vector<uint8_t> row(static_cast<size_t>(dib.width()) * 4);
    for (int y = 0; y < dib.height(); ++y) dibRowToBgr0(dib, y, row.data());
    const std::vector<uint8_t> again = encodeBmp(dib);
    (void)again;
  } catch (const PictureError&) {
  }
  return 0;
}
