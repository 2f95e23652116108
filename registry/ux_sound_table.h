#pragma once
// UxSoundTable: the sound effects (ids 0..999, "def.se.txt", files "game\res\s\e\" + "*.wav")
// or the music (ids 0..99, "def.music.txt", files "game\res\s\m\" + "*.ogg") of the project:
// which ids have a file, and a description per id.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class UxSoundTable {
public:
  enum class Kind { SoundEffect = 0, Music = 1 };

  explicit UxSoundTable(Kind kind);

  Kind kind() const { return kind_; }
  // 1000 ids for sound effects, 100 for music.
  int32_t size() const { return static_cast<int32_t>(hasFile_.size()); }
  // "def.se.txt" or "def.music.txt".
  const char* fileName() const;
  // The folder of the files relative to the project folder, and their pattern.
  const char* folder() const;
  const char* pattern() const;

  const FCString& path() const { return path_; }
  void setPath(const FCString& path) { path_ = path; }
  // Empties the table and forgets its file.
  void clear();

  [[nodiscard]] std::optional<FCString> description(int32_t id) const;
  // Sets the description and marks the id as having a file (ids outside the table only get
  // the description).
  void setDescription(int32_t id, const FCString& text);
  [[nodiscard]] bool hasFile(int32_t id) const;
  void markFile(int32_t id);
  const std::map<int32_t, FCString>& descriptions() const { return descriptions_; }

  // The id a file name stands for: the leading number of a sound effect's name (012.wav is
  // 12), the number after the first character of a music name (m05.ogg is 5); nothing when
  // no digit stands there or the number lies outside the table.
  [[nodiscard]] std::optional<int32_t> idOfFileName(std::string_view name) const;
  // Marks every id whose file lies in folder (the table's folder under the project; files
  // only). Names outside the table's ids are passed over.
  void scanFolder(const FCString& folder);

  // Reads description lines "id<TAB>text"; the first line of an id wins.
  void readText(std::string_view text);
  // id (signed decimal), tab, description, "\n" per entry in id order.
  FCString text() const;
  // Loads: the table is emptied, its folder under projectFolder is scanned, then path is read
  // when it exists.
  void load(const FCString& projectFolder, const FCString& path);
  // Writes the file; nothing without a path.
  void save() const;

private:
  Kind kind_;
  FCString path_;
  std::vector<bool> hasFile_;
  std::map<int32_t, FCString> descriptions_;
};

}  // namespace yumetsu
