#pragma once
// The keyword update the CG palette sends for one picture: five comma-separated fields,
// picture id, keyword count n, character count m, the keyword ids joined by "." and the
// character ids joined by ".". The counts are bounded by the ids actually present.

#include <cstdint>
#include <string_view>
#include <vector>

namespace yumetsu {

class UxPictureTable;

struct KeywordUpdate {
  uint32_t pictureId = 0;
  std::vector<uint32_t> keywords;
  std::vector<uint32_t> characters;
};

KeywordUpdate parseKeywordUpdate(std::string_view text);

// When the picture exists: its keywords are replaced by the update's (each through
// addKeywordToPicture, so ids above 255 are ignored), its characters likewise, and the table is
// saved. False when the table has no such picture (nothing changes).
bool applyKeywordUpdate(UxPictureTable& table, const KeywordUpdate& update);

}  // namespace yumetsu
