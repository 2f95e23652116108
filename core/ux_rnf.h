#pragma once
// UxRnf: a flat table of text keys and values kept in a small CP932 text file, one
// "key=value" per line (no sections, quoting or escapes). Used for the editor's settings,
// title and view layout files, theme and template descriptions and the update utility's
// version store.
//
// Every object saves its table back to the loaded file when destroyed, unless keepUnsaved()
// was called: readers that must leave their file untouched call it right after load. Saving
// goes through a temporary file and a rename, and the destructor never throws.
//
// Only a file that does not exist starts empty. A file that exists but cannot be opened or read
// (permissions, a lock, a folder in its place, a read error) shows the file layer's retry box;
// when the user gives up, the object remembers it (loadFailed()) and never writes over that
// file: save() refuses and the destructor writes nothing.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

class Prompter;

class UxRnf {
public:
  UxRnf();
  explicit UxRnf(const FCString& path);  // UxRnf(), then load(path)
  virtual ~UxRnf();
  UxRnf(const UxRnf&) = delete;
  UxRnf& operator=(const UxRnf&) = delete;

  // Clears the table, stores the path and parses the file when it exists. True when a
  // non-empty text was parsed; false for a missing or empty file, and for a file the user gave
  // up reading in the retry box (then loadFailed() is true). The boxes are asked through
  // prompter (the default prompter in the one-argument form).
  bool load(const FCString& path);
  bool load(const FCString& path, Prompter& prompter);
  // The last load met a file that exists but could not be read, and the user gave up.
  bool loadFailed() const { return loadFailed_; }
  // Adds the pairs of text; keys already present keep their value (the first one wins).
  void parse(std::string_view text);
  // Appends key "=" value LF per entry, in table order.
  void dump(FCString& out) const;
  // Writes dump() as the stored file's whole content; nothing without a stored path.
  // False when the file could not be written, or was not written because its load failed.
  [[nodiscard]] bool save();
  // The table is not written back when the object is destroyed.
  void keepUnsaved() { saveOnDestroy_ = false; }

  const FCString& path() const { return path_; }
  int size() const { return static_cast<int>(entries_.size()); }

  // With index >= 0 its decimal digits are appended to the key ("hint.item." + 3).
  // Found: out receives the value and true is returned; otherwise out is left unchanged.
  bool getText(FCString& out, std::string_view key, int index = -1) const;
  // The value read by the framework's integer rule (0x hexadecimal, 0b binary, else decimal).
  bool getInteger(int32_t& out, std::string_view key, int index = -1) const;
  // As above; a missing key gives defaultValue in out and, with storeDefault, enters it into
  // the table. True only when the key was found.
  bool getText(FCString& out, std::string_view key, const FCString& defaultValue, int index,
               bool storeDefault);
  bool getInteger(int32_t& out, std::string_view key, int32_t defaultValue, int index,
                  bool storeDefault);

  // Inserts or replaces. A key or value holding a line break is refused (false): it would
  // write a second key into the file. Integers are written as signed decimal.
  bool setText(std::string_view key, std::string_view value, int index = -1);
  bool setInteger(std::string_view key, int32_t value, int index = -1);

private:
  static std::string fullKey(std::string_view key, int index);

  FCString path_;
  // Ordered byte-wise: only identical byte strings are the same key.
  std::map<std::string, std::string, std::less<>> entries_;
  bool saveOnDestroy_ = true;
  bool loadFailed_ = false;
};

}  // namespace yumetsu
