/*
 * Size limits and allocation of FCDib pictures, plus the masks used to read 16- and 32-bit pixels.
 * create sends every failure, including out-of-range sizes and depths, down one path: it empties
 * the picture, prompts, then throws.
 */
#include "media/fc_dib.h"

#include <new>

#include "core/diagnostic.h"
#include "core/prompter.h"
#include "media/picture_limits.h"
#include "media_texts.h"

namespace yumetsu {

bool pictureFitsLimits(int64_t width, int64_t height, int bitsPerPixel) {
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
  // The row size times the height is computed in 64 bits before it is compared with the byte
  // limit.
  return dibRowSize(bitsPerPixel, width) * height <= kMaxPictureBytes;
}

void FCDib::create(int width, int height, int bitsPerPixel, bool secondPath) {
  try {
    if (!pictureFitsLimits(width, height, bitsPerPixel) || !isDibDepth(bitsPerPixel)) {
      // Out-of-range requests are thrown as bad_alloc, so they take the same reporting path as a
      // real allocation failure.
      throw std::bad_alloc();
    }
    info = BitmapInfoHeader{};
    info.width = width;
    info.height = height;
    info.bitCount = static_cast<uint16_t>(bitsPerPixel);
    info.sizeImage = static_cast<uint32_t>(dibRowSize(bitsPerPixel, width) * height);
    bitFields = false;
    masks = {};
    colours.assign(bitsPerPixel <= 8 ? (size_t{1} << bitsPerPixel) : 0, RgbQuad{});
    bits.assign(info.sizeImage, 0);
  } catch (const std::bad_alloc&) {
    // The picture is left empty with a default header before the exception leaves.
    bits.clear();
    colours.clear();
    info = BitmapInfoHeader{};
    FCString text(secondPath ? media_texts::kDibCreateFailedB : media_texts::kDibCreateFailedA);
    text.append(media_texts::kColorDepth).appendNumber(bitsPerPixel);
    text.append(media_texts::kWidth).appendNumber(width);
    text.append(media_texts::kHeight).appendNumber(height);
    defaultPrompter().ask("FCString class", text, PromptButtons::Ok, PromptKind::Error);
    throw NotEnoughMemoryException("FCDib - create");
  }
}

std::array<uint32_t, 3> FCDib::effectiveMasks() const {
  if (bitFields) return masks;
  if (info.bitCount == 16) return kMasks555;
  // 32-bit pictures without bit fields use 8 bits per colour, red in the highest byte.
  return {0x00FF0000, 0x0000FF00, 0x000000FF};
}

}  // namespace yumetsu
