#pragma once
// FCFileEnumeration: the entries of one folder that match a wildcard pattern, as
// "folder\*.txt". Names are matched ignoring case: "*" stands for any run of characters, "?"
// for one character, "*.*" matches every name and a trailing ".*" also matches names without
// an extension. "." and ".." are never listed, nor names that cannot be held in CP932 or that
// contain "\" (the framework could not address them). The entries are read when the pattern
// is set and listed in byte order.

#include <string>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class FCFileEnumeration {
public:
  FCFileEnumeration() = default;
  explicit FCFileEnumeration(const FCString& pattern) { setPattern(pattern); }

  // Reads the folder of pattern; false when it cannot be read (then nothing is listed).
  bool setPattern(const FCString& pattern);
  // Moves to the next entry; false when there is none left.
  bool next();
  // The current entry as folder + name (framework form).
  FCString fullPath() const;
  // The current entry's name.
  const FCString& name() const;
  // True when the current entry is a folder; a symbolic link never counts as one.
  bool isFolder() const;
  // True when the current entry is a symbolic link.
  bool isSymbolicLink() const;
  void close();

private:
  struct Entry {
    FCString name;
    bool folder = false;
    bool link = false;
  };
  FCString folder_;  // ends in "\" unless empty (the current folder)
  std::vector<Entry> entries_;
  size_t next_ = 0;  // index of the entry after the current one
};

// True when the UTF-8 name matches the UTF-8 wildcard pattern ignoring case; "*.*" and "*"
// match every name.
[[nodiscard]] bool matchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace yumetsu
