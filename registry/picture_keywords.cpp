/*
 * Keeps a picture's keyword set and the keyword bits of its flags word in step. pictureKeywordText
 * formats the set with names taken from the table.
 */
#include "registry/picture_keywords.h"

#include "registry/ux_picture_table.h"

namespace yumetsu {

namespace {

constexpr uint32_t kFirstKeywordBit = 16;
constexpr uint32_t kLastFastKeyword = 14;
constexpr uint32_t kAnyOtherKeywordBit = 31;

}  // namespace

uint32_t keywordBit(uint32_t id) {
  // Id 3 gives bit 19, and id 20 gives bit 31.
  return uint32_t{1} << (id <= kLastFastKeyword ? kFirstKeywordBit + id : kAnyOtherKeywordBit);
}

void addKeywordToPicture(UxPictureEntry& picture, uint32_t id) {
  // This runs first, so an ignored id leaves both the set and the flags unchanged.
  if (id > UxPictureTable::kMaxKeywordId) return;
  picture.keywords.insert(id);
  picture.flags |= keywordBit(id);
}

void clearPictureKeywords(UxPictureEntry& picture) {
  picture.keywords.clear();
  picture.flags &= ~UxPictureEntry::kKeywordBitsMask;
}

FCString pictureKeywordText(const UxPictureTable& table, const UxPictureEntry& picture) {
  FCString out;
  for (uint32_t id : picture.keywords) {
    if (!out.empty()) out.append(", ");
    out.appendUnsigned(id);
    if (std::optional<FCString> name = table.keywordName(id)) out.append('.').append(*name);
  }
  return out;
}

}  // namespace yumetsu
