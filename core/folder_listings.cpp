/*
 * Caches case-folded folder listings under normalized path keys and keeps each one valid in two
 * ways: fresh compares the folder's device, inode and modification time with those recorded and
 * rereads it on any difference, while added and removed edit a listing in place and then restamp
 * it. A thread-local pointer, set and restored by Use, selects the listings current on each
 * thread. forgetAtAndUnder relies on the ordered map to drop a key and all keys beneath it.
 */
#include "core/folder_listings.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "core/case_fold.h"
#include "core/native_path.h"

namespace yumetsu {

namespace {

// Use saves the old value and restores it when destroyed, so nested Use objects must end in
// reverse order.
thread_local FolderListings* inUse = nullptr;

std::u32string folded(std::string_view name) {
  std::u32string text = decodeUtf8(name);
  for (char32_t& c : text) c = foldCase(c);
  return text;
}

// The path without empty and "." components, so one folder has one key ("." for the
// current folder, "/" for the root).
std::string keyOf(std::string_view path) {
  std::string key = !path.empty() && path.front() == '/' ? "/" : "";
  appendPathParts(key, path);
  return key.empty() ? "." : key;
}

struct KeyParts {
  std::string folder;
  std::string name;
};

// The folder and name of a key; nullopt for "/" and "." (and ".."), which have none.
std::optional<KeyParts> splitKey(const std::string& key) {
  if (key == "/" || key == ".") return std::nullopt;
  size_t slash = key.rfind('/');
  // For example "/a" splits into "/" and "a", "a" into "." and "a", and "a/b" into "a" and "b".
  KeyParts parts =
      slash == std::string::npos
          ? KeyParts{std::string("."), key}
          : KeyParts{slash == 0 ? std::string("/") : key.substr(0, slash), key.substr(slash + 1)};
  if (parts.name == "..") return std::nullopt;
  return parts;
}

}  // namespace

FolderListings::Use::Use(FolderListings& listings) : previous_(inUse) { inUse = &listings; }

FolderListings::Use::~Use() { inUse = previous_; }

FolderListings* FolderListings::current() { return inUse; }

bool FolderListings::stamp(const std::string& folder, Listing& listing) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.modified = st.st_mtim;
  return true;
}

FolderListings::Listing* FolderListings::fresh(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // A folder that is gone, or is no longer a folder, loses its listing, so a folder recreated
    // later is read again.
    listings_.erase(folder);
    return nullptr;
  }
  auto found = listings_.find(folder);
  if (found != listings_.end()) {
    const Listing& kept = found->second;
    // A folder replaced at the same path gets a new inode, so it is reread even if its time
    // matches.
    if (kept.device == st.st_dev && kept.inode == st.st_ino &&
        kept.modified.tv_sec == st.st_mtim.tv_sec && kept.modified.tv_nsec == st.st_mtim.tv_nsec)
      return &found->second;
    listings_.erase(found);
  }
  // Stamped before reading: a change during the read moves the time and is read next time.
  Listing listing;
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.modified = st.st_mtim;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
  // The old listing was already erased above, so an unreadable folder keeps nothing cached.
  if (!dir) return nullptr;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    // Spellings that differ only in case share one folded key; the set keeps them in byte order,
    // which lets findIgnoringCase return the first.
    listing.names[folded(name)].emplace(name);
  }
  return &listings_.insert_or_assign(folder, std::move(listing)).first->second;
}

std::optional<std::string> FolderListings::findIgnoringCase(const std::string& folder,
                                                            std::string_view name) {
  Listing* listing = fresh(keyOf(folder));
  if (!listing) return std::nullopt;
  auto found = listing->names.find(folded(name));
  if (found == listing->names.end() || found->second.empty()) return std::nullopt;
  return *found->second.begin();
}

void FolderListings::forgetAtAndUnder(const std::string& key) {
  // "/" has to be cleared whole, because "//" is not a prefix of child keys such as "/a".
  if (key == "/") {
    listings_.clear();
    return;
  }
  listings_.erase(key);
  // Every key under key starts with key + "/"; "0" is the character after "/".
  listings_.erase(listings_.lower_bound(key + "/"), listings_.lower_bound(key + "0"));
}

void FolderListings::added(const std::string& path) {
  std::string child = keyOf(path);
  forgetAtAndUnder(child);
  // Up the parents until a listing already knew the name: the folders above it existed.
  bool immediate = true;
  while (std::optional<KeyParts> parts = splitKey(child)) {
    auto found = listings_.find(parts->folder);
    if (found != listings_.end()) {
      bool known = !found->second.names[folded(parts->name)].emplace(parts->name).second;
      // A folder that is gone has its listing dropped rather than kept with an old stamp.
      if ((!known || immediate) && !stamp(parts->folder, found->second)) listings_.erase(found);
      if (known) return;
    }
    immediate = false;
    child = std::move(parts->folder);
  }
}

void FolderListings::removed(const std::string& path) {
  std::string key = keyOf(path);
  forgetAtAndUnder(key);
  std::optional<KeyParts> parts = splitKey(key);
  if (!parts) return;
  const std::string& folder = parts->folder;
  auto found = listings_.find(folder);
  if (found == listings_.end()) return;
  Listing& listing = found->second;
  // A removal can free a counter below a stored start, so every search in this folder starts from
  // 0 again.
  listing.searchStarts.clear();
  // Every spelling of the name that is gone leaves (the removal may have named another case).
  auto group = listing.names.find(folded(parts->name));
  if (group != listing.names.end()) {
    std::set<std::string>& names = group->second;
    for (auto it = names.begin(); it != names.end();) {
      struct stat st {};
      std::string entry = folder == "/" ? "/" + *it : folder + "/" + *it;
      // lstat counts a dangling link as present, so only spellings that no longer exist are
      // erased.
      it = ::lstat(entry.c_str(), &st) == 0 ? std::next(it) : names.erase(it);
    }
    if (names.empty()) listing.names.erase(group);
  }
  // The restamp lets the next fresh call accept the time this removal moved.
  if (!stamp(folder, listing)) listings_.erase(found);
}

uint32_t FolderListings::searchStart(const std::string& folder, std::string_view pattern) {
  Listing* listing = fresh(keyOf(folder));
  if (!listing) return 0;
  auto found = listing->searchStarts.find(pattern);
  return found == listing->searchStarts.end() ? 0 : found->second;
}

void FolderListings::searchEnded(const std::string& folder, std::string_view pattern,
                                 uint32_t counter) {
  Listing* listing = fresh(keyOf(folder));
  // Calling fresh first means a folder changed from outside is reread without its old starts
  // before the counter is stored.
  if (listing) listing->searchStarts.insert_or_assign(std::string(pattern), counter);
}

}  // namespace yumetsu
