#pragma once
// The LZSS encoders as they were first written (the classic binary search trees walked from
// the root, and variant 2's hash chains), kept as the tests' reference: the production encoders
// must choose exactly the same matches and so store exactly the same bytes.

#include <cstdint>
#include <span>

#include "media/fc_compress.h"

namespace yumetsu::lzss_reference {

// The classic stream (modes 0 to 2 of UxCompressLzssOrg).
CompressResult compressClassic(std::span<const uint8_t> source);
// Variant 2 (UxCompressLzss2).
CompressResult compressVariant2(std::span<const uint8_t> source);

}  // namespace yumetsu::lzss_reference
