/*
 * Reads the palette's five-field keyword text into a KeywordUpdate and applies it to one picture
 * of the table, then saves the table.
 */
#include "registry/keyword_update.h"

#include "core/integer_text.h"
#include "registry/definition_lines.h"
#include "registry/picture_keywords.h"
#include "registry/ux_picture_table.h"

namespace yumetsu {

namespace {

// The positions of the fields in the comma-separated text; kFields is their count.
enum Field : size_t {
  kPicture,
  kKeywordCount,
  kCharacterCount,
  kKeywordIds,
  kCharacterIds,
  kFields
};

// At most count ids of a "."-separated list; a negative count gives none.
std::vector<uint32_t> readIds(std::string_view list, int32_t count) {
  std::vector<uint32_t> ids;
  if (count <= 0 || list.empty()) return ids;
  for (std::string_view part :
       splitFields(list, '.', static_cast<size_t>(count), SplitRule::Strict, false))
    ids.push_back(readUnsigned32(part));
  return ids;
}

}  // namespace

KeywordUpdate parseKeywordUpdate(std::string_view text) {
  const auto fields = splitFields(text, ',', kFields, SplitRule::Strict, false);
  // Missing fields read as empty views, and an empty id list gives no ids.
  auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
  KeywordUpdate update;
  update.pictureId = readUnsigned32(field(kPicture));
  update.keywords = readIds(field(kKeywordIds), readInteger32(field(kKeywordCount)));
  update.characters = readIds(field(kCharacterIds), readInteger32(field(kCharacterCount)));
  return update;
}

bool applyKeywordUpdate(UxPictureTable& table, const KeywordUpdate& update) {
  UxPictureEntry* picture = table.findPicture(update.pictureId);
  if (picture == nullptr) return false;
  clearPictureKeywords(*picture);
  for (uint32_t id : update.keywords) addKeywordToPicture(*picture, id);
  picture->characters.clear();
  picture->characters.insert(update.characters.begin(), update.characters.end());
  // The table is saved only when the picture was found.
  table.save();
  return true;
}

}  // namespace yumetsu
