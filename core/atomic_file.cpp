#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace yumetsu {

namespace {

// Slots a writer looks at for leftovers of its target. A leftover sits in a higher slot only
// when more saves of one file than this ran at once and died together.
constexpr unsigned kStaleProbeSlots = 8;
// Slots a writer tries before it gives up with EEXIST.
constexpr unsigned kMaxSlots = 64;
// Links followed before ELOOP, as the kernel does.
constexpr int kMaxLinkHops = 40;

// "folder/" of a path ("" when it has none), and its last name.
std::pair<std::string, std::string> splitFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// FNV-1a: a stable hash of the final name, so that a writer finds its target's temporaries
// again in a later process.
uint32_t nameHash(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// The temporary path of slot for finalPath: "folder/.~1a2b3c4d.0", never longer than 15 bytes
// in its name.
std::string temporaryPathFor(const std::string& finalPath, unsigned slot) {
  const auto [folder, name] = splitFolder(finalPath);
  char text[32];
  std::snprintf(text, sizeof text, ".~%08x.%u", nameHash(name), slot);
  return folder + text;
}

// The file a save of path replaces: path, or the end of its chain of symbolic links (which
// need not exist yet). False with ELOOP for an endless chain.
bool followLinks(std::string path, std::string& out) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = std::move(path);
      return true;
    }
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return false;
    if (static_cast<size_t>(length) >= target.size()) continue;  // grew meanwhile: read again
    target.resize(static_cast<size_t>(length));
    path = target.front() == '/' ? target : splitFolder(path).first + target;
  }
  errno = ELOOP;
  return false;
}

// Takes the open-file-description lock of type (F_RDLCK, F_WRLCK) on the whole file without
// waiting. Such locks belong to the open file, so two writers of one process exclude each
// other too, and they never meet the flock() locks that stand for sharing modes.
bool lockWhole(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// True when path still names the file open at fd.
bool stillNamed(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Removes the temporaries of finalPath that no live writer holds. Whoever gets the read lock
// knows no writer holds the write lock; the name is checked again under the lock, so a file
// renamed into place or replaced meanwhile is left alone.
void removeStaleTemporaries(const std::string& finalPath) {
  for (unsigned slot = 0; slot < kStaleProbeSlots; ++slot) {
    const std::string path = temporaryPathFor(finalPath, slot);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lockWhole(fd, F_RDLCK) &&
        stillNamed(fd, path))
      ::unlink(path.c_str());
    ::close(fd);
  }
}

// Creates a temporary of finalPath with permissions in the first free slot and write-locks
// it; -1 with errno when none can be made.
int createTemporary(const std::string& finalPath, mode_t permissions, std::string& temporaryPath) {
  for (unsigned slot = 0; slot < kMaxSlots; ++slot) {
    temporaryPath = temporaryPathFor(finalPath, slot);
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(temporaryPath.c_str(), kFlags, permissions);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (lockWhole(fd, F_WRLCK)) {
      if (stillNamed(fd, temporaryPath)) return fd;
    } else if (errno != EAGAIN && errno != EACCES) {
      return fd;  // no such locks here: the file is ours by its exclusive creation alone
    }
    // Another writer took the new, still unlocked file for a leftover and removes it.
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool flushFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  const int why = errno;
  ::close(fd);
  errno = why;
  return flushed;
}

AtomicFileWriter::AtomicFileWriter(std::string nativePath, AtomicWriteOptions options)
    : nativePath_(std::move(nativePath)), options_(options) {}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::open() {
  discard();
  if (options_.finalLink == FinalLink::Follow) {
    if (!followLinks(nativePath_, finalPath_)) return false;
  } else {
    finalPath_ = nativePath_;
  }
  removeStaleTemporaries(finalPath_);
  // With permissions of its own to come, the file stays private until it gets them.
  fd_ = createTemporary(finalPath_, options_.mode ? 0600 : 0666, temporaryPath_);
  return fd_ >= 0;
}

size_t AtomicFileWriter::writeSome(std::string_view bytes) {
  if (fd_ < 0) {
    errno = EBADF;
    return 0;
  }
  flushed_ = false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    break;
  }
  return done;
}

bool AtomicFileWriter::setTimes(const struct timespec& accessed, const struct timespec& modified) {
  flushed_ = false;
  const struct timespec times[2] = {accessed, modified};
  if (fd_ < 0) errno = EBADF;
  return fd_ >= 0 && ::futimens(fd_, times) == 0;
}

bool AtomicFileWriter::flush() {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  std::optional<mode_t> mode = options_.mode;
  struct stat old {};
  if (!mode && ::stat(finalPath_.c_str(), &old) == 0) mode = old.st_mode & 07777;
  const bool toDisk = options_.durability != FileDurability::Scratch;
  if ((mode && ::fchmod(fd_, *mode) != 0) || (toDisk && ::fsync(fd_) != 0)) {
    const int why = errno;
    discard();
    errno = why;
    return false;
  }
  flushed_ = true;
  return true;
}

bool AtomicFileWriter::commit() {
  if (!flushed_ && !flush()) return false;
  // Still locked while renamed, so no other writer takes the finished file for a leftover.
  if (::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
    const int why = errno;
    discard();
    errno = why;
    return false;
  }
  ::close(fd_);
  fd_ = -1;
  flushed_ = false;
  if (options_.durability == FileDurability::Flushed)
    (void)flushFolder(splitFolder(finalPath_).first);
  return true;
}

void AtomicFileWriter::discard() {
  flushed_ = false;
  if (fd_ < 0) return;
  ::unlink(temporaryPath_.c_str());  // while still locked: no one else may have taken the name
  ::close(fd_);
  fd_ = -1;
}

bool replaceFileAtomically(const std::string& nativePath, std::string_view bytes,
                           AtomicWriteOptions options) {
  AtomicFileWriter writer(nativePath, options);
  return writer.open() && writer.write(bytes) && writer.commit();
}

bool replaceWithLink(const std::string& nativePath, const std::string& linkText) {
  for (unsigned slot = 0; slot < kMaxSlots; ++slot) {
    const std::string temporaryPath = temporaryPathFor(nativePath, slot);
    if (::symlink(linkText.c_str(), temporaryPath.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (::rename(temporaryPath.c_str(), nativePath.c_str()) == 0) return true;
    const int why = errno;
    ::unlink(temporaryPath.c_str());
    errno = why;
    return false;
  }
  errno = EEXIST;
  return false;
}

}  // namespace yumetsu
