/*
 * Answers questions about a path without showing anything, mapping POSIX status onto Windows-style
 * attribute bits and lock states. attributesOf is the shared core: it lstats the entry, marks
 * dot-names hidden and links as reparse points, and adds the target's bits only when following.
 * Stored paths go through toNativePath, and a path that fails conversion gets the same answer as a
 * missing one. Tree sizes recurse through FCFileEnumeration, reporting phases to an optional
 * callback.
 */
#include "core/file_tests.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/fc_file_enumeration.h"
#include "core/native_path.h"
#include "core/stored_path.h"

namespace yumetsu {

namespace {

// Trailing slashes are dropped first, so "/home/u/.x/" still yields ".x" and counts as hidden; "."
// alone is too short and ".." is excluded.
bool hiddenName(const std::string& nativePath) {
  std::string path = nativePath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.size() > 1 && name[0] == '.' && name != "..";
}

// The bits a status gives (see the table in the header).
uint32_t bitsOf(const struct stat& st) {
  uint32_t bits = 0;
  if (S_ISDIR(st.st_mode))
    bits |= kAttributeDirectory;
  else if (S_ISREG(st.st_mode))
    bits |= kAttributeArchive;
  else if (!S_ISLNK(st.st_mode))
    bits |= kAttributeSystem;
  // A link's own mode bits say nothing of its target, so a link never counts as read-only.
  if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) bits |= kAttributeReadOnly;
  return bits;
}

// -1 when missing; the entry itself when follow is false.
int32_t attributesOf(const FCString& path, bool follow) {
  NativePath native = toNativePath(path);
  if (!native) return -1;
  struct stat st {};
  if (::lstat(native.path.c_str(), &st) != 0) return -1;
  // Hidden comes from the name given, so a link named ".x" is hidden even when its target is not.
  uint32_t bits = hiddenName(native.path) ? uint32_t{kAttributeHidden} : 0u;
  if (!S_ISLNK(st.st_mode)) return static_cast<int32_t>(bits | bitsOf(st));
  // For a link the entry's own type bits are never used; a dangling link still returns its reparse
  // (and hidden) bits rather than -1.
  bits |= kAttributeReparsePoint;
  struct stat target {};
  if (follow && ::stat(native.path.c_str(), &target) == 0) bits |= bitsOf(target);
  return static_cast<int32_t>(bits);
}

int64_t ticksOf(const struct timespec& t) {
  // Seconds and nanoseconds become 100-ns ticks: 2 s and 350 ns give 20000000 + 3 = 20000003.
  return static_cast<int64_t>(t.tv_sec) * 10000000 + t.tv_nsec / 100;
}

// The last write time of a file that can be opened for reading, in 100-ns ticks.
bool openableWriteTime(const FCString& path, int64_t& ticks) {
  NativePath native = toNativePath(path);
  if (!native) return false;
  // Non-blocking, so opening a FIFO cannot hang; directories are refused after fstat.
  int fd = ::open(native.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  if (ok) ticks = ticksOf(st.st_mtim);
  return ok;
}

int64_t sizeOfTree(const FCString& folder, const TreeWalkCallback& callback) {
  if (callback) callback(kPhaseEnterFolder, folder);
  int64_t total = 0;
  FCString pattern(folder.view());
  if (!endsWithStoredSeparator(pattern.view())) pattern.append('\\');
  pattern.append("*.*");
  FCFileEnumeration entries;
  if (entries.setPattern(pattern)) {
    while (entries.next()) {
      // Links are skipped before the folder check, so a link to a folder is neither descended into
      // nor counted.
      if (entries.isSymbolicLink()) continue;
      FCString entry = entries.fullPath();
      if (entries.isFolder()) {
        total += sizeOfTree(entry, callback);
        continue;
      }
      if (callback) callback(kPhaseBeforeFile, entry);
      NativePath native = toNativePath(entry);
      struct stat st {};
      // An entry that cannot be converted or stated adds nothing but still gets both callbacks.
      if (native && ::lstat(native.path.c_str(), &st) == 0) total += st.st_size;
      if (callback) callback(kPhaseAfterFile, entry);
    }
  }
  if (callback) callback(kPhaseLeaveFolder, folder);
  return total;
}

}  // namespace

namespace file_tests {

bool exists(const FCString& path, uint32_t* attributes) {
  int32_t bits = attributesOf(path, true);
  if (bits < 0) return false;
  if (attributes) *attributes = static_cast<uint32_t>(bits);
  return true;
}

int32_t attributes(const FCString& path) { return attributesOf(path, true); }

int32_t entryAttributes(const FCString& path) { return attributesOf(path, false); }

bool hasAttribute(const FCString& path, uint32_t mask) {
  int32_t bits = attributesOf(path, true);
  return bits >= 0 && (static_cast<uint32_t>(bits) & mask) != 0;
}

bool mayWrite(const FCString& path) {
  uint32_t bits = 0;
  if (!exists(path, &bits) || (bits & kAttributeReadOnly)) return false;
  const NativePath native = toNativePath(path);
  return native && ::access(native.path.c_str(), W_OK) == 0;
}

bool clearAttribute(const FCString& path, uint32_t mask) {
  NativePath native = toNativePath(path);
  if (!native) return false;
  struct stat st {};
  if (::lstat(native.path.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) return true;
  if ((mask & kAttributeReadOnly) && !(st.st_mode & S_IWUSR))
    return ::chmod(native.path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
  return true;
}

int32_t state(const FCString& path) {
  NativePath native = toNativePath(path);
  if (!native) return 0;
  struct stat st {};
  if (::stat(native.path.c_str(), &st) != 0) {
    // Only a permission failure is told apart; any other stat failure, a missing path included,
    // gives 0.
    if (errno == EACCES) return static_cast<int32_t>(kStateNoAccess);
    return 0;
  }
  // The 0xFFF mask keeps the attribute bits clear of the state's high bits.
  uint32_t low = static_cast<uint32_t>(attributesOf(path, true)) & 0xFFF;
  if (S_ISDIR(st.st_mode)) return static_cast<int32_t>(kStateAvailable | low);
  int fd = ::open(native.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return static_cast<int32_t>(kStateLocked | low);
  uint32_t high = kStateLocked;
  // Exclusive is tried first and succeeds only when nobody else holds a lock; a shared lock
  // succeeding then means a sharing holder; failing both leaves kStateLocked. close drops any lock
  // taken here.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    high = kStateAvailable;
  } else if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    high = kStateSharedOpen;
  }
  ::close(fd);
  return static_cast<int32_t>(high | low);
}

bool isNewer(const FCString& a, const FCString& b) {
  int64_t aTicks = 0, bTicks = 0;
  // Equal write times give false; b is not opened when a cannot be.
  return openableWriteTime(a, aTicks) && openableWriteTime(b, bTicks) && bTicks < aTicks;
}

bool createFolders(const FCString& path) {
  std::string_view text = path.view();
  if (text.empty() || hasDriveLetter(text)) return false;
  // Resolved once (the existing part with the case fallback); each missing folder along it is
  // then made in turn.
  NativePath native = toNativePath(path);
  if (!native) return false;
  const std::string& full = native.path;
  // Checks each prefix ending before a '/', skipping position 0 so a leading slash is no prefix,
  // then the full path: "/a/b" checks "/a", then "/a/b".
  for (size_t end = full.find('/', 1);; end = full.find('/', end + 1)) {
    std::string prefix = full.substr(0, end);
    if (!prefix.empty() && prefix.back() != '/') {
      struct stat st {};
      if (::stat(prefix.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
          // A file in the way would make every later mkdir fail, so it stops here with ENOTDIR.
          errno = ENOTDIR;
          return false;
        }
      } else if (::mkdir(prefix.c_str(), 0777) != 0 &&
                 !(errno == EEXIST && ::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
        // Reached when mkdir failed, unless it failed with EEXIST because a folder appeared there
        // meanwhile.
        return false;
      }
    }
    if (end == std::string::npos) return true;
  }
}

int64_t sizeOf(const FCString& path, const TreeWalkCallback& callback) {
  NativePath native = toNativePath(path);
  if (!native) return 0;
  struct stat st {};
  if (::stat(native.path.c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return sizeOfTree(path, callback);
  // A single file still reports both file phases back to back, as in a walk.
  if (callback) callback(kPhaseBeforeFile, path);
  if (callback) callback(kPhaseAfterFile, path);
  return st.st_size;
}

}  // namespace file_tests

}  // namespace yumetsu
