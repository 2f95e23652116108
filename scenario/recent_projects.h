#pragma once
// RecentProjects: the paths of the projects saved last, oldest first, at most 16. Saving a
// path makes it the newest entry; the editor keeps the list in its settings file.

#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class RecentProjects {
public:
  static constexpr size_t kMaxEntries = 16;

  // Removes an equal entry (byte for byte, case-sensitive), appends path, and drops the oldest
  // entry while there are more than kMaxEntries.
  void add(const FCString& path);
  // Oldest first.
  const std::vector<FCString>& entries() const { return entries_; }
  // The list as the settings file holds it (oldest first); the limit is applied.
  void assign(std::vector<FCString> entries);

private:
  std::vector<FCString> entries_;
};

}  // namespace yumetsu
