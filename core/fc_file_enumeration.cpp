/*
 * Lists one folder's entries that match a wildcard as a sorted snapshot. setPattern splits the
 * CP932 pattern at its last separator, reads the native folder once, and keeps each matching name
 * that converts back to CP932, together with its folder and link bits. next and the accessors then
 * walk that snapshot through next_, which is one past the current index: 0 is before the first
 * entry and entries_.size() + 1 is past the last.
 */
#include "core/fc_file_enumeration.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "core/case_fold.h"
#include "core/encoding.h"
#include "core/native_path.h"
#include "core/stored_path.h"

namespace yumetsu {

namespace {

// Iterative wildcard match with one backtrack point, so no pattern can make it exponential.
bool matchFrom(const std::u32string& pattern, size_t p, const std::u32string& name, size_t n) {
  // starAt is the last "*" seen and starName is where its match now ends; "a*c" on "abxc" fails on
  // "b", then lets the star take "b", then "bx", until "c" meets "c".
  size_t starAt = std::u32string::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() &&
               (pattern[p] == U'?' || foldCase(pattern[p]) == foldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::u32string::npos) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  // Whatever is left of the pattern may hold only "*": "ab**" matches "ab", but "ab?" does not.
  return p == pattern.size();
}

}  // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  std::u32string wanted = decodeUtf8(pattern), have = decodeUtf8(name);
  if (matchFrom(wanted, 0, have, 0)) return true;
  // As on Windows, a trailing ".*" also matches a name without any extension ("a*.*": "abc").
  if (wanted.size() >= 2 && wanted.compare(wanted.size() - 2, 2, U".*") == 0 &&
      have.find(U'.') == std::u32string::npos)
    return matchFrom(wanted.substr(0, wanted.size() - 2), 0, have, 0);
  return false;
}

bool FCFileEnumeration::setPattern(const FCString& pattern) {
  // close comes first, so nothing from an earlier pattern survives and an early false return
  // leaves no entries listed.
  close();
  std::string_view text = pattern.view();
  // "sub\*.txt" gives folder_ "sub\" and wildcard "*.txt".
  size_t slash = lastStoredSeparator(text);
  std::string_view wildcard = slash == std::string_view::npos ? text : text.substr(slash + 1);
  folder_ =
      FCString(slash == std::string_view::npos ? std::string_view() : text.substr(0, slash + 1));
  if (wildcard.empty()) wildcard = "*";

  TextConversion utf8Wildcard = cp932ToUtf8(wildcard);
  if (!utf8Wildcard) return false;
  std::string nativeFolder = ".";
  if (!folder_.empty()) {
    NativePath native = toNativePath(folder_);
    if (!native) return false;
    nativeFolder = native.path;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(nativeFolder.c_str()), &::closedir);
  if (!dir) return false;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string_view name(entry->d_name);
    if (name == "." || name == ".." || !matchesWildcard(utf8Wildcard.text, name)) continue;
    if (name.find('\\') != std::string_view::npos) continue;
    TextConversion cp932 = utf8ToCp932(name);
    if (!cp932) continue;
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW describes the link itself, so a link to a folder is listed as a link,
    // not a folder; entries that cannot be examined are dropped.
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entries_.push_back(
        {FCString(std::string_view(cp932.text)), S_ISDIR(st.st_mode), S_ISLNK(st.st_mode)});
  }
  // Sorted by CP932 bytes, not ignoring case.
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.name.view() < b.name.view(); });
  return true;
}

bool FCFileEnumeration::next() {
  // With two entries, next_ goes 1, 2, then 3 with false.
  if (next_ >= entries_.size()) {
    next_ = entries_.size() + 1;  // past the end: no current entry
    return false;
  }
  ++next_;
  return true;
}

FCString FCFileEnumeration::fullPath() const {
  FCString path(folder_.view());
  path.append(name());
  return path;
}

const FCString& FCFileEnumeration::name() const {
  static const FCString kNone;
  // kNone is static, so the returned reference outlives the call.
  if (next_ == 0 || next_ > entries_.size()) return kNone;
  return entries_[next_ - 1].name;
}

bool FCFileEnumeration::isFolder() const {
  return next_ > 0 && next_ <= entries_.size() && entries_[next_ - 1].folder;
}

bool FCFileEnumeration::isSymbolicLink() const {
  return next_ > 0 && next_ <= entries_.size() && entries_[next_ - 1].link;
}

void FCFileEnumeration::close() {
  entries_.clear();
  next_ = 0;
  folder_.clear();
}

}  // namespace yumetsu
