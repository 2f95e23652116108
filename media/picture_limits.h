#pragma once
// The limits every picture reader checks before it allocates: a header may claim any size, but
// no picture wider or higher than kMaxPictureSide, nor holding more than kMaxPictureBytes of
// pixel data, is ever allocated. All size arithmetic is done in 64 bits.

#include <cstdint>

namespace yumetsu {

inline constexpr int64_t kMaxPictureSide = 32768;
inline constexpr int64_t kMaxPictureBytes = int64_t{512} << 20;

// True when a width × height picture of bitsPerPixel fits the limits (both sides >= 1).
bool pictureFitsLimits(int64_t width, int64_t height, int bitsPerPixel);

}  // namespace yumetsu
