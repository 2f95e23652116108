// FCString's file forms: the length-prefixed binary form of the project file, raw text, and
// whole files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "core/binary_io.h"
#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "core/fc_string.h"
#include "core/native_path.h"

namespace {

// The longest text FCString holds (int32 length and room for the zero).
constexpr int64_t kMaxText = std::numeric_limits<int32_t>::max() - 1;

// Reads exactly count bytes the file is known to hold; anything less is a read error.
void readExactly(FCFile& file, char* buffer, uint32_t count) {
  if (count > 0 && file.read(buffer, count) != count) throw CannotReadException(file.path());
}

// Writes all of bytes to fd; false on any error.
bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

// A new, empty temporary file beside target ("<target>.~<pid>.<n>"), opened for writing with
// the permissions a new file gets. -1 when none can be made.
int createTemporaryBeside(const std::string& target, std::string& temporaryPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = target + ".~" + std::to_string(::getpid()) + "." + std::to_string(counter++);
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

void FCString::write(FCFile& file) const {
  if (!file.isOpen()) return;
  const uint32_t n = static_cast<uint32_t>(length()) + 1;
  writeInt32s(file, {static_cast<int32_t>(n)});
  writeBytes(file, c_str(), n);  // the text and its terminating zero
}

void FCString::read(FCFile& file) {
  if (!file.isOpen()) return;
  int32_t stored = 0;
  readInt32s(file, &stored, 1);
  const uint32_t n = static_cast<uint32_t>(stored);
  if (static_cast<int64_t>(n) > file.remaining()) throw CannotReadException(file.path());
  if (n == 0) {
    clear();
    return;
  }
  std::string bytes(n, '\0');
  readExactly(file, bytes.data(), n);
  assign(std::string_view(bytes.c_str(), strnlen(bytes.data(), n)));
}

void FCString::writeRaw(FCFile& file) const {
  writeBytes(file, c_str(), static_cast<uint32_t>(length()));
}

void FCString::readRest(FCFile& file, uint32_t count) {
  if (!file.isOpen()) return;
  const int64_t remaining = file.remaining();
  int64_t wanted = count == 0 ? remaining : std::min<int64_t>(count, remaining);
  if (wanted > kMaxText) throw NotEnoughMemoryException("FCString");
  std::string bytes(static_cast<size_t>(wanted), '\0');
  const uint32_t got = file.read(bytes.data(), static_cast<uint32_t>(wanted));
  assign(std::string_view(bytes.data(), got));
}

bool FCString::saveAsFile(const FCString& path) const {
  const NativePath target = toNativePath(path);
  if (!target) return false;
  std::string temporaryPath;
  const int fd = createTemporaryBeside(target.path, temporaryPath);
  if (fd < 0) return false;
  struct stat old {};
  if (::stat(target.path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep its rights
  // The old file is replaced only once the new bytes are on the disk.
  bool done = writeAll(fd, view()) && ::fsync(fd) == 0;
  done = ::close(fd) == 0 && done;
  done = done && std::rename(temporaryPath.c_str(), target.path.c_str()) == 0;
  if (!done) ::unlink(temporaryPath.c_str());
  return done;
}

bool FCString::loadFile(const FCString& path) {
  FCFile file;
  if (file.open(path, FileCreation::OpenExisting, kFileRead, kShareRead, 0, true) != 0) return false;
  const int64_t size = file.remaining();
  if (size > kMaxText) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  try {
    readExactly(file, bytes.data(), static_cast<uint32_t>(size));
  } catch (const CannotReadException&) {
    return false;
  }
  assign(bytes);
  return true;
}
