#pragma once
// UxCharacterTable: the characters of the project by id, with the lookup by true name, the
// register rule, and the file "def.characters.txt" (one line per character: id, flags, name
// and profile, tab-separated).
//
// The table never holds an id outside 0..252: registering refuses user ids outside 3..252 (0..2
// are the system's), and reading reports and skips lines with such ids.

#include <cstdint>
#include <map>
#include <string_view>

#include "core/fc_string.h"
#include "registry/definition_file.h"
#include "registry/ux_character.h"

namespace yumetsu {

// Results of UxCharacterTable::registerCharacter.
enum RegisterResult : int {
  kRegisterAdded = 1,
  kRegisterUpdated = 0,
  kRegisterNoTable = -1,       // the table has no file: no project
  kRegisterFull = -2,          // 253 characters, or no free id
  kRegisterIdOutOfRange = -3,  // an id outside 3..252 (and not -1)
  kRegisterNameTaken = -4,     // the true name belongs to a character of another id
};

class UxCharacterTable {
public:
  static constexpr int kMaxCharacters = 253;
  static constexpr int32_t kMaxId = 252;
  static constexpr int32_t kFirstUserId = 3;    // 0, 1 and 2 are the system's
  static constexpr int32_t kDescriptionId = 1;  // "記述", the narrator of stage directions
  static constexpr const char* kFileName = "def.characters.txt";

  // The file; empty while no project is loaded.
  const FCString& path() const { return path_; }
  void setPath(const FCString& path) { path_ = path; }
  // Empties the table and forgets its file.
  void clear();

  const std::map<int32_t, UxCharacter>& characters() const { return characters_; }
  size_t size() const { return characters_.size(); }

  [[nodiscard]] const UxCharacter* findById(int32_t id) const;
  // The first character, in id order, whose name equals the true name of text byte for byte.
  [[nodiscard]] const UxCharacter* findByName(std::string_view text) const;
  // The id of findByName, or -1.
  [[nodiscard]] int32_t idOfName(std::string_view text) const;
  // Whether the true name of a message's speaker name equals the character's name.
  [[nodiscard]] static bool nameMatches(std::string_view messageName, const UxCharacter& character);

  // Registers character under the true name of its name (see RegisterResult): a known true
  // name updates that character when the ids agree; id -1 adds under the smallest free id from 3; a
  // registered id is replaced (renamed); a new id is added while fewer than 253 characters exist.
  int registerCharacter(const UxCharacter& character);
  // Removes the character of id; an unknown id does nothing.
  void remove(int32_t id);
  // The largest registered id; 2 when the table is empty.
  [[nodiscard]] int32_t lastId() const;

  // The three system characters: 0 "予約A", 1 "記述", 2 "予約B".
  void fillDefaults();

  // Reads the file's text into the table, each line entered by the register rule (ids 0..2
  // allowed); the lines not taken are reported.
  DefinitionIssues readText(std::string_view text);
  // The file's text: id, tab, flags, tab, name, tab, profile, "\n" per character in id order.
  FCString text() const;

  // Loads path: the table is emptied and takes the file, or, when the file is missing, the
  // three system characters, which are then written at once when writeDefaults is set.
  DefinitionIssues load(const FCString& path, bool writeDefaults = true);
  // Writes the file; nothing without a path.
  void save() const;

private:
  int enter(const UxCharacter& character, int32_t lowestId);

  FCString path_;
  std::map<int32_t, UxCharacter> characters_;
};

}  // namespace yumetsu
