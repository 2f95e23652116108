#pragma once
// UxPictureEntry: one registered picture (CG) and its line in "def.cg.txt".
//
// The line is 13 comma-separated fields: format version (1), id, link id, two reserved values,
// width, height, bits per pixel, image flags, flags, character set, keyword set, name. A set is
// its count and then "." and each id ("2.3.5"). Lines of format version 0 or less have no
// keyword set. The name is the last field but stops at the next comma, so a name holding a
// comma cannot be stored (registration refuses it).

#include <cstdint>
#include <set>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

struct UxPictureEntry {
  // flags: bits 16-30 mirror keywords 0-14; bit 31 stands for any keyword from 15 up.
  static constexpr uint32_t kKeywordBitsMask = 0xFFFF0000u;
  // imageFlags: the picture has an alpha channel.
  static constexpr int32_t kImageAlpha = 0x2;

  uint32_t id = 0;      // 300..9699
  int32_t linkId = -1;  // -1 when none; written unsigned (4294967295)
  int32_t reservedA = 0;
  int32_t reservedB = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t imageFlags = 0;
  uint32_t flags = 0;  // the low 16 bits are kept as read
  std::set<uint32_t> characters;
  std::set<uint32_t> keywords;  // 0..255
  FCString name;                // the source file given at registration
};

// The entry of one picture line; missing fields read as 0 or empty. The caller checks the id.
UxPictureEntry readPictureLine(std::string_view line);
// The line as written (format version 1), without the line end.
FCString pictureLine(const UxPictureEntry& entry);

// A set field: the count, then at most that many of the following "."-separated ids (a count
// larger than the ids present takes only those present; a negative count none).
std::set<uint32_t> readIdSet(std::string_view field);
// count "." id "." id …; "0" for an empty set.
FCString idSetText(const std::set<uint32_t>& ids);

}  // namespace yumetsu
