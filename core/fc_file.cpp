#include "core/fc_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "core/diagnostic.h"
#include "core/file_retry_box.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "core/system_error.h"

namespace yumetsu {

namespace {

// What open(2) gets for each creation mode, and whether the file is emptied once locked.
struct CreationFlags {
  FileCreation creation;
  int flags;
  bool truncate;
};

constexpr CreationFlags kCreationTable[] = {
    {FileCreation::CreateNew, O_CREAT | O_EXCL, false},
    {FileCreation::CreateAlways, O_CREAT, true},
    {FileCreation::OpenExisting, 0, false},
    {FileCreation::OpenAlways, O_CREAT, false},
    {FileCreation::TruncateExisting, 0, true},
};

// The advisory lock that stands for the sharing mode among this system's programs: a handle
// that lets no one read, or writes without letting others write, holds the file exclusively;
// any other handle holds a shared lock, compatible with other readers.
int sharingLock(uint32_t access, uint32_t share) {
  if (!(share & kShareRead)) return LOCK_EX;
  if ((access & kFileWrite) && !(share & kShareWrite)) return LOCK_EX;
  return LOCK_SH;
}

// A failing read or write on a handle opened without that access is EBADF; Windows reports
// it as access denied, which is what the texts expect.
int ioError(int err) { return err == EBADF ? kErrorAccessDenied : systemErrorFromErrno(err); }

void toFields(const struct timespec& time, bool utc, FileTimeFields& out) {
  struct tm tm {};
  time_t seconds = time.tv_sec;
  if (utc) {
    gmtime_r(&seconds, &tm);
  } else {
    localtime_r(&seconds, &tm);
  }
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.millisecond = static_cast<int>(time.tv_nsec / 1000000);
}

}  // namespace

FCFile::FCFile() : prompter_(nullptr) {}
FCFile::FCFile(Prompter& prompter) : prompter_(&prompter) {}
FCFile::~FCFile() { close(); }

Prompter& FCFile::prompter() const { return prompter_ ? *prompter_ : defaultPrompter(); }

// Shell links have no meaning here; a symbolic link is followed by open(2) itself. Of the
// attributes only read-only (0x1) has a meaning: a file created with it gets no write
// permission.
int FCFile::tryOpen(const FCString& path, FileCreation creation, uint32_t access, uint32_t share,
                    uint32_t attributes) {
  NativePath native = toNativePath(path);
  if (!native) return native.error;

  const CreationFlags* mode = nullptr;
  for (const CreationFlags& entry : kCreationTable)
    if (entry.creation == creation) mode = &entry;
  if (!mode) return kErrorInvalidParameter;

  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | mode->flags;
  bool reading = access & kFileRead, writing = access & kFileWrite;
  flags |= writing ? (reading ? O_RDWR : O_WRONLY) : O_RDONLY;
  mode_t permissions = (attributes & 0x1) ? 0444 : 0666;

  int fd = ::open(native.path.c_str(), flags, permissions);
  if (fd < 0) return systemErrorForPath(errno, native.path);

  // Folders are not files here, as on Windows.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kErrorAccessDenied;
  }
  if (::flock(fd, sharingLock(access, share) | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? kErrorSharingViolation : systemErrorFromErrno(err);
  }
  // Emptied only once the lock is held, so a file another program holds is never cut short.
  if (mode->truncate) {
    int result = writing ? ::ftruncate(fd, 0) : ::truncate(native.path.c_str(), 0);
    if (result != 0) {
      int err = errno;
      ::close(fd);
      return systemErrorFromErrno(err);
    }
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  return 0;
}

int FCFile::open(const FCString& path, FileCreation creation, uint32_t access, uint32_t share,
                 uint32_t attributes, bool quiet) {
  close();
  while (true) {
    int error = tryOpen(path, creation, access, share, attributes);
    if (error == 0) {
      path_ = path;
      return 0;
    }
    if (quiet) return error;
    if (!askRetryFileStep(prompter(), FileStep::Open, path, error)) throw CannotOpenException(path);
  }
}

bool FCFile::isOpen() const { return fd_ >= 0; }

void FCFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

uint32_t FCFile::read(void* buffer, uint32_t count) {
  if (fd_ < 0) return 0;
  uint32_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (n > 0) {
      done += static_cast<uint32_t>(n);
      continue;
    }
    if (n == 0) break;  // the end of the file: a short read
    if (errno == EINTR) continue;
    if (!askRetryFileStep(prompter(), FileStep::Read, path_, ioError(errno), fd_))
      throw CannotReadException(path_);
  }
  return done;
}

uint32_t FCFile::write(const void* buffer, uint32_t count) {
  if (fd_ < 0) return 0;
  uint32_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n > 0) {
      done += static_cast<uint32_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A write that stores nothing without an error means the device is full.
    const int error = n == 0 ? kErrorDiskFull : ioError(errno);
    // Retry goes on with the bytes not yet written.
    if (!askRetryFileStep(prompter(), FileStep::Write, path_, error))
      throw CannotWriteException(path_);
  }
  return done;
}

int64_t FCFile::size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

int64_t FCFile::position() const {
  if (fd_ < 0) return -1;
  return ::lseek(fd_, 0, SEEK_CUR);
}

void FCFile::seek(int64_t offset) {
  if (fd_ >= 0) ::lseek(fd_, offset < 0 ? 0 : offset, SEEK_SET);
}

int64_t FCFile::remaining() const {
  int64_t total = size(), at = position();
  if (total < 0 || at < 0 || at >= total) return 0;
  return total - at;
}

bool FCFile::fileTime(FileTimeKind kind, FileTimeFields& out, bool utc) const {
  if (fd_ < 0) return false;
  struct statx stx {};
  if (::statx(fd_, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0) return false;
  const struct statx_timestamp* stamp = &stx.stx_mtime;
  if (kind == FileTimeKind::LastAccess) stamp = &stx.stx_atime;
  if (kind == FileTimeKind::Creation && (stx.stx_mask & STATX_BTIME)) stamp = &stx.stx_btime;
  struct timespec time {};
  time.tv_sec = static_cast<time_t>(stamp->tv_sec);
  time.tv_nsec = stamp->tv_nsec;
  toFields(time, utc, out);
  return true;
}

bool FCFile::flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

}  // namespace yumetsu
