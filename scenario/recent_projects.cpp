/*
 * Keeps the list at kMaxEntries by erasing from the front, where the oldest entries lie, after
 * every add or assign.
 */
#include "scenario/recent_projects.h"

#include <algorithm>

namespace yumetsu {

void RecentProjects::add(const FCString& path) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const FCString& entry) { return entry.view() == path.view(); }),
                 entries_.end());
  entries_.push_back(path);
  // With 17 entries after the push, end() - 16 is begin() + 1, so only the oldest is erased and
  // the newest 16 stay.
  if (entries_.size() > kMaxEntries)
    entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
}

void RecentProjects::assign(std::vector<FCString> entries) {
  entries_ = std::move(entries);
  if (entries_.size() > kMaxEntries)
    entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
}

}  // namespace yumetsu
