/*
 * Keeps two id-ordered maps, the search keywords and the registered pictures, plus the path of the
 * definition file they share. load empties both maps and records the path, then either parses the
 * file through readText or falls back to the four system keywords. save serialises both maps
 * through text(). setKeyword and putPicture refuse to store anything while the path is empty, so
 * callers load or call setPath first. readText goes straight to insertKeyword and the picture map,
 * so file lines are bound only by the id range and capacity limits.
 */
#include "registry/ux_picture_table.h"

#include "core/integer_text.h"
#include "registry/definition_lines.h"
#include "registry_texts.h"

namespace yumetsu {

void UxPictureTable::clear() {
  keywords_.clear();
  pictures_.clear();
  path_.clear();
}

std::optional<FCString> UxPictureTable::keywordName(uint32_t id) const {
  auto it = keywords_.find(id);
  if (it == keywords_.end()) return std::nullopt;
  return it->second;
}

int UxPictureTable::setKeyword(uint32_t id, const FCString& name) {
  // An empty path means no project is open, so the keyword is refused instead of being kept in a
  // table that save() would never write.
  if (path_.empty()) return kKeywordNoTable;
  return insertKeyword(id, name);
}

int UxPictureTable::insertKeyword(uint32_t id, const FCString& name) {
  if (id > kMaxKeywordId) return kKeywordIdTooLarge;
  // An existing id is renamed before the size check, so a full list still accepts renames and only
  // a new id counts against kMaxKeywords.
  if (auto it = keywords_.find(id); it != keywords_.end()) {
    it->second = name;
    return kKeywordRenamed;
  }
  if (keywords_.size() >= kMaxKeywords) return kKeywordListFull;
  keywords_[id] = name;
  return kKeywordAdded;
}

void UxPictureTable::removeKeyword(uint32_t id) {
  // Ids 0..3 are ignored, so the system keywords survive; an id that is not present is a no-op.
  if (id > kLastReservedKeyword) keywords_.erase(id);
}

void UxPictureTable::fillDefaultKeywords() {
  const char* const names[] = {registry_texts::kKeywordEvent, registry_texts::kKeywordStanding,
                               registry_texts::kKeywordBackground, registry_texts::kKeywordOther};
  // Assigns over ids 0..3 and leaves every other keyword untouched; load calls this only after
  // emptying the map.
  for (uint32_t id = 0; id < 4; ++id) keywords_[id] = names[id];
}

const UxPictureEntry* UxPictureTable::findPicture(uint32_t id) const {
  auto it = pictures_.find(id);
  return it == pictures_.end() ? nullptr : &it->second;
}

UxPictureEntry* UxPictureTable::findPicture(uint32_t id) {
  auto it = pictures_.find(id);
  return it == pictures_.end() ? nullptr : &it->second;
}

bool UxPictureTable::acceptsPicture(uint32_t id) const {
  // A present id is a replacement that never grows the map, so it is accepted even at
  // kMaxPictures; a new id needs free room.
  return pictures_.count(id) != 0 || pictures_.size() < kMaxPictures;
}

PutPictureResult UxPictureTable::putPicture(const UxPictureEntry& entry) {
  if (path_.empty()) return PutPictureResult::NoTable;
  if (entry.id < kFirstPictureId || entry.id > kLastPictureId)
    return PutPictureResult::IdOutOfRange;
  // "," is below 0x40: a byte search never meets the trail byte of a double-byte character.
  if (entry.name.view().find(',') != std::string_view::npos) return PutPictureResult::NameHasComma;
  if (!acceptsPicture(entry.id)) return PutPictureResult::TableFull;
  // Taken before the assignment below, which would create the key and make every call look like a
  // replacement.
  const bool replaced = pictures_.count(entry.id) != 0;
  pictures_[entry.id] = entry;
  return replaced ? PutPictureResult::Replaced : PutPictureResult::Added;
}

std::optional<uint32_t> UxPictureTable::firstFreePictureId() const {
  // Full table exits at once; otherwise a linear scan upward, e.g. with 300 and 301 taken the
  // result is 302.
  if (pictures_.size() >= kMaxPictures) return std::nullopt;
  for (uint32_t id = kFirstPictureId; id <= kLastPictureId; ++id)
    if (pictures_.count(id) == 0) return id;
  return std::nullopt;
}

void UxPictureTable::readText(std::string_view text) {
  enum class Section { Pictures, Keywords } section = Section::Pictures;
  // The section starts as pictures, so lines before any "#" line are picture lines.
  for (const DefinitionLine& line : definitionLines(text, LeadingBlanks::WithFullWidth, true)) {
    if (line.text.front() == '#') {
      // Only the second character decides: "#keyword" switches to keywords and "#data" to
      // pictures; any other "#" line, such as "#x", is skipped and keeps the current section.
      const char kind = line.text.size() > 1 ? line.text[1] : '\0';
      if (kind == 'k') section = Section::Keywords;
      if (kind == 'd') section = Section::Pictures;
      continue;
    }
    if (section == Section::Keywords) {
      // The line splits into an id and a name; a line without a comma gives an empty name.
      const auto fields = splitFields(line.text, ',', 2, SplitRule::Strict, true);
      // The result is ignored: ids above 255 are dropped silently, and an id met twice takes the
      // later name.
      insertKeyword(readUnsigned32(fields[0]),
                    FCString(fields.size() > 1 ? fields[1] : std::string_view()));
      continue;
    }
    UxPictureEntry entry = readPictureLine(line.text);
    // Out-of-range ids and new ids past capacity are dropped; a repeated id overwrites the earlier
    // line, and no comma check is made here as putPicture does.
    if (entry.id < kFirstPictureId || entry.id > kLastPictureId || !acceptsPicture(entry.id))
      continue;
    pictures_[entry.id] = std::move(entry);
  }
}

FCString UxPictureTable::text() const {
  FCString out("#keyword\n");
  for (const auto& [id, name] : keywords_)
    out.appendUnsigned(id).append(',').append(name).append('\n');
  out.append("#data\n");
  for (const auto& [id, entry] : pictures_) out.append(pictureLine(entry)).append('\n');
  return out;
}

void UxPictureTable::load(const FCString& path, bool writeDefaults) {
  // Both maps are emptied first so a reload never mixes two files; the path is set before reading
  // so save() works afterwards.
  keywords_.clear();
  pictures_.clear();
  path_ = path;
  const std::optional<std::string> bytes = readDefinitionFile(path);
  if (bytes) {
    readText(*bytes);
    return;
  }
  // Reached only when the file could not be read; an existing file without a keyword section gets
  // no defaults.
  fillDefaultKeywords();
  // Writes the defaults at once, so the file exists from then on.
  if (writeDefaults) save();
}

void UxPictureTable::save() const {
  if (!path_.empty()) writeDefinitionFile(path_, text());
}

FCString pictureNameRefusal() { return FCString(registry_texts::kPictureNameHasComma); }

}  // namespace yumetsu
