#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// Writes all of bytes to fd; false on any error.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A new, empty temporary file beside target ("<target>.~<pid>.<n>"), opened for writing with
// the permissions a new file gets. -1 when none can be made. Threads may write at once.
int createTemporaryBeside(const std::string& target, std::string& temporaryPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = target + ".~" + std::to_string(::getpid()) + "." + std::to_string(counter++);
    const int fd =
        ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool replaceFileAtomically(const std::string& nativePath, std::string_view bytes) {
  std::string temporaryPath;
  const int fd = createTemporaryBeside(nativePath, temporaryPath);
  if (fd < 0) return false;
  struct stat old {};
  if (::stat(nativePath.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep its rights
  bool done = writeAll(fd, bytes) && ::fsync(fd) == 0;
  done = ::close(fd) == 0 && done;
  done = done && std::rename(temporaryPath.c_str(), nativePath.c_str()) == 0;
  if (!done) {
    const int why = errno;
    ::unlink(temporaryPath.c_str());
    errno = why;
  }
  return done;
}
