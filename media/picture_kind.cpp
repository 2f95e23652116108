/*
 * Tells a picture file's kind by comparing its first bytes with the kMagics table in order; the
 * first match wins. pictureKindName indexes the name table with the enum's value.
 */
#include "media/picture_kind.h"

#include <cstring>

namespace yumetsu {

namespace {

struct Magic {
  PictureKind kind;
  // The length is given and memcmp is used because some magic numbers hold zero bytes, which
  // string functions would stop at.
  const char* bytes;
  size_t length;
};

// Checked in this order; the MPEG-1 rule needs one more look at the fifth byte.
constexpr Magic kMagics[] = {
    {PictureKind::Ymg, "\x47\x59\x55\x1A", 4},
    {PictureKind::Mcg, "MCG ", 4},
    {PictureKind::Png, "\x89PNG", 4},
    {PictureKind::Mpeg1, "\x00\x00\x01\xBA", 4},
    {PictureKind::Bitmap, "BM", 2},
};

// In the same order as PictureKind, so an enum value indexes its own name; Unknown's value gives
// "unknown".
constexpr const char* kNames[] = {"ymg", "mcg", "png", "mpeg-1", "bmp", "unknown"};

}  // namespace

PictureKind detectPictureKind(std::span<const uint8_t> bytes) {
  for (const Magic& m : kMagics) {
    if (bytes.size() < m.length || std::memcmp(bytes.data(), m.bytes, m.length) != 0) continue;
    // Besides the four bytes, the fifth byte's high nibble must be 2. For example, 0x21 matches,
    // while 0x44 or a 4-byte file goes on to the later entries.
    if (m.kind == PictureKind::Mpeg1 && (bytes.size() < 5 || (bytes[4] >> 4) != 2)) continue;
    return m.kind;
  }
  return PictureKind::Unknown;
}

const char* pictureKindName(PictureKind kind) { return kNames[static_cast<int>(kind)]; }

}  // namespace yumetsu
