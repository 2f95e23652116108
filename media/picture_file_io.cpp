/*
 * Reads and writes whole picture files through POSIX calls. The stored-path overloads convert to a
 * native path first and then call the native overloads. Reading checks that the file is regular
 * and within the size limit before sizing the buffer. Writing hands the bytes to
 * replaceFileAtomically.
 */
#include "media/picture_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/atomic_file.h"
#include "core/native_path.h"
#include "media/picture_error.h"

namespace yumetsu {

namespace {

constexpr int64_t kMaxPictureFileBytes = int64_t{1} << 30;

// The failure in the system's words; callers name the file.
std::string systemText(const std::string& what) { return what + ": " + std::strerror(errno); }

// A stored path that has no native form is reported as a PictureError, like any other read or
// write failure.
std::string nativeOf(const FCString& path) {
  const NativePath native = toNativePath(path);
  if (!native) throw PictureError("the path has no native form");
  return native.path;
}

}  // namespace

std::vector<uint8_t> readPictureFile(const std::string& nativePath) {
  // O_CLOEXEC keeps the descriptor from passing into child processes.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw PictureError(systemText("cannot open"));
  struct stat st {};
  // Directories, devices and pipes are refused before anything is allocated, so the size from
  // fstat is the size of a real file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw PictureError("not a regular file");
  }
  if (st.st_size > kMaxPictureFileBytes) {
    ::close(fd);
    throw PictureError("the file is too large for a picture");
  }
  // The buffer is sized once from fstat, so a file that grows afterwards is read only up to that
  // size.
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    // A read interrupted by a signal is retried instead of failing.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      throw PictureError(systemText("cannot read"));
    }
    if (n == 0) break;  // the file shrank: keep what is there
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  // Drops the unread tail when the file got shorter while it was being read.
  bytes.resize(done);
  return bytes;
}

std::vector<uint8_t> readPictureFile(const FCString& path) {
  return readPictureFile(nativeOf(path));
}

void writePictureFile(const std::string& nativePath, std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The message carries strerror(errno) as the failed call left it.
  if (!replaceFileAtomically(nativePath, text)) throw PictureError(systemText("cannot write"));
}

void writePictureFile(const FCString& path, std::span<const uint8_t> bytes) {
  writePictureFile(nativeOf(path), bytes);
}

}  // namespace yumetsu
