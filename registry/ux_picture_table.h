#pragma once
// UxPictureTable: the registered pictures by id and the search keywords, both kept in
// "def.cg.txt": a "#keyword" section of "id,name" lines and a "#data" section of picture lines.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "core/fc_string.h"
#include "registry/definition_file.h"
#include "registry/ux_picture_entry.h"

namespace yumetsu {

// Results of UxPictureTable::setKeyword.
enum SetKeywordResult : int {
  kKeywordAdded = 0,
  kKeywordRenamed = 1,
  kKeywordNoTable = -1,
  kKeywordListFull = -2,
  kKeywordIdTooLarge = -3,
};

// Results of UxPictureTable::putPicture.
enum class PutPictureResult {
  Added,
  Replaced,
  NoTable,       // no project
  IdOutOfRange,  // outside 300..9699
  TableFull,     // 9700 pictures
  NameHasComma,  // the name would be cut when read back
};

class UxPictureTable {
public:
  static constexpr uint32_t kFirstPictureId = 300;
  static constexpr uint32_t kLastPictureId = 9699;
  static constexpr size_t kMaxPictures = 9700;
  static constexpr uint32_t kMaxKeywordId = 255;
  static constexpr size_t kMaxKeywords = 256;
  static constexpr uint32_t kLastReservedKeyword = 3;  // keywords 0..3 are the system's
  static constexpr const char* kFileName = "def.cg.txt";

  const FCString& path() const { return path_; }
  void setPath(const FCString& path) { path_ = path; }
  // Empties pictures and keywords and forgets the file.
  void clear();

  // --- keywords ---------------------------------------------------------------------------
  const std::map<uint32_t, FCString>& keywords() const { return keywords_; }
  [[nodiscard]] std::optional<FCString> keywordName(uint32_t id) const;
  // Adds or renames keyword id (see SetKeywordResult).
  int setKeyword(uint32_t id, const FCString& name);
  // Removes keyword id; the system's keywords 0..3 stay.
  void removeKeyword(uint32_t id);
  // The four system keywords: 0 "イベント", 1 "立ち", 2 "背景", 3 "その他".
  void fillDefaultKeywords();

  // --- pictures ---------------------------------------------------------------------------
  const std::map<uint32_t, UxPictureEntry>& pictures() const { return pictures_; }
  [[nodiscard]] const UxPictureEntry* findPicture(uint32_t id) const;
  [[nodiscard]] UxPictureEntry* findPicture(uint32_t id);
  // Enters a picture, replacing one of the same id.
  PutPictureResult putPicture(const UxPictureEntry& entry);
  void removePicture(uint32_t id) { pictures_.erase(id); }
  // The smallest id from 300 that no picture has, or nothing when none is free.
  [[nodiscard]] std::optional<uint32_t> firstFreePictureId() const;

  // --- the file ---------------------------------------------------------------------------
  // Reads the file's text into the table (lines before any section line are picture lines).
  void readText(std::string_view text);
  // "#keyword\n", the keyword lines, "#data\n", the picture lines, all in id order.
  FCString text() const;
  // Loads path: the table is emptied and takes the file, or, when the file is missing, the
  // four system keywords, which are then written at once when writeDefaults is set.
  void load(const FCString& path, bool writeDefaults = true);
  // Writes the file; nothing without a path.
  void save() const;

private:
  [[nodiscard]] bool acceptsPicture(uint32_t id) const;
  int insertKeyword(uint32_t id, const FCString& name);

  FCString path_;
  std::map<uint32_t, FCString> keywords_;
  std::map<uint32_t, UxPictureEntry> pictures_;
};

// The message shown when a picture name cannot be stored (it holds a comma).
FCString pictureNameRefusal();

}  // namespace yumetsu
