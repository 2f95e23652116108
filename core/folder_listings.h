#pragma once
// FolderListings: folder listings for the case fallback of toNativePath, each folder read
// once and then kept current by the code that changes it. While a FolderListings is in use on
// a thread (FolderListings::Use), the case fallback on that thread looks missing names up here
// instead of reading their folder again, so creating many names in one folder costs linear
// time instead of quadratic.
//
// The user reports every change it makes (added, removed, clear for changes it cannot
// describe). A listing is trusted only while its folder keeps the identity and modification
// time recorded when it was read or last updated; a change made by anything else moves that
// time and the folder is read again. (Two changes within one tick of the file system's clock
// look alike: a change from outside in the very tick of a reported one can go unseen.)
//
// The listings also keep where unique-name searches may resume: a search for a counted name
// may start at the counter the last search of the same pattern in that folder found free, as
// long as no name of that folder was removed since (every smaller counter is still taken).

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace yumetsu {

class FolderListings {
public:
  // Puts listings in use on this thread for its lifetime (the previous ones come back after).
  class Use {
  public:
    explicit Use(FolderListings& listings);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

  private:
    FolderListings* previous_;
  };

  // The listings in use on this thread; null when none.
  static FolderListings* current();

  // The entry of the native folder equal to name ignoring case (the first in byte order when
  // several do); nullopt when none does or the folder cannot be read.
  std::optional<std::string> findIgnoringCase(const std::string& folder, std::string_view name);

  // path (native) was created or replaced, with any missing parent folders and any content:
  // its name enters its folder's listing (and so do the parents made), and the listings of
  // the folders at and under path are forgotten.
  void added(const std::string& path);
  // A removal of path (native) was tried: its name leaves its folder's listing when it is
  // gone, the listings at and under path are forgotten, and searches in its folder start
  // from 0 again.
  void removed(const std::string& path);
  // Forgets everything (after changes that cannot be described).
  void clear() { listings_.clear(); }

  // Where a unique-name search of pattern (one name, its counter placeholder in it) in the
  // native folder may start: the counter the last search there found free, or 0.
  uint32_t searchStart(const std::string& folder, std::string_view pattern);
  // The search of pattern in folder found counter free.
  void searchEnded(const std::string& folder, std::string_view pattern, uint32_t counter);

private:
  struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    std::map<std::u32string, std::set<std::string>> names;  // case-folded name → names
    std::map<std::string, uint32_t, std::less<>> searchStarts;
  };

  // The listing of folder (a normalized key), read again when the folder changed; null when
  // it cannot be read.
  Listing* fresh(const std::string& folder);
  // Records the folder's present identity and time as those of listing; false when gone.
  static bool stamp(const std::string& folder, Listing& listing);
  void forgetAtAndUnder(const std::string& key);

  std::map<std::string, Listing, std::less<>> listings_;  // by normalized folder path
};

}  // namespace yumetsu
