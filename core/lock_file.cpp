/*
 * Implements the lock file with POSIX calls. take opens or creates the file and claims a
 * non-blocking write lock over the whole file. It then checks that the path still names the opened
 * file, keeps the old content as the previous holder, and overwrites it with this process's id and
 * host. release unlinks the file before closing it; the destructor and move assignment call
 * release.
 */
#include "core/lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace yumetsu {

namespace {

// The holder a lock file names: "process id\nhost\n". Anything else names nobody.
LockFile::Holder readHolder(int descriptor) {
  char buffer[512];
  // pread reads from offset 0 without moving the file offset; at most 511 bytes are looked at.
  const ssize_t size = ::pread(descriptor, buffer, sizeof buffer - 1, 0);
  LockFile::Holder holder;
  if (size <= 0) return holder;
  std::string_view text(buffer, static_cast<size_t>(size));
  const size_t end = text.find('\n');
  // Without a newline the holder stays id 0 and empty host, which describe() turns into "".
  if (end == std::string_view::npos) return holder;
  // Text that is not a number gives id 0.
  holder.processId = std::strtol(std::string(text.substr(0, end)).c_str(), nullptr, 10);
  std::string_view host = text.substr(end + 1);
  holder.host = std::string(host.substr(0, host.find('\n')));
  return holder;
}

bool lockWhole(int descriptor) {
  // Zero l_start and l_len cover the whole file, however long it grows.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // An open-file-description lock conflicts even with another open in this process and ends when
  // the descriptor closes. F_OFD_SETLK fails at once instead of waiting.
  return ::fcntl(descriptor, F_OFD_SETLK, &whole) == 0;
}

// True when path still names the file open at descriptor (a releasing holder removes it).
bool stillNamed(int descriptor, const std::string& path) {
  struct stat open {}, named {};
  return ::fstat(descriptor, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

std::string LockFile::Holder::describe() const {
  // take uses this: "" means Taken; "123\nbox\n" gives "123@box" and TakenOver.
  if (processId == 0 && host.empty()) return {};
  return std::to_string(processId) + "@" + host;
}

LockFile::Holder LockFile::self() {
  Holder me;
  me.processId = static_cast<long>(::getpid());
  char host[HOST_NAME_MAX + 1] = {};
  // size - 1 with the zeroed buffer keeps a terminator even when the name is cut.
  if (::gethostname(host, sizeof host - 1) == 0) me.host = host;
  return me;
}

LockFile::LockFile(LockFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      previous_(std::move(other.previous_)) {}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
    previous_ = std::move(other.previous_);
  }
  return *this;
}

LockFile::Outcome LockFile::take(const std::string& nativePath) {
  release();
  // Cleared so a failed take reports no holder left from an earlier one.
  previous_ = Holder{};
  // A holder releasing at the same moment removes the file we opened: try again on the new one.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // O_CLOEXEC keeps the descriptor, and so the lock, out of started programs.
    const int descriptor = ::open(nativePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return Outcome::Unavailable;
    if (!lockWhole(descriptor)) {
      const int error = errno;
      previous_ = readHolder(descriptor);
      ::close(descriptor);
      // EAGAIN or EACCES mean a live lock elsewhere, so the file's content names who has it.
      return error == EAGAIN || error == EACCES ? Outcome::Held : Outcome::Unavailable;
    }
    if (!stillNamed(descriptor, nativePath)) {
      ::close(descriptor);
      continue;
    }
    previous_ = readHolder(descriptor);
    const std::string me = std::to_string(self().processId) + "\n" + self().host + "\n";
    // Truncated first so no bytes of a longer old content remain after the new text.
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, me.data(), me.size(), 0) != static_cast<ssize_t>(me.size())) {
      ::close(descriptor);
      return Outcome::Unavailable;
    }
    descriptor_ = descriptor;
    path_ = nativePath;
    return previous_.describe().empty() ? Outcome::Taken : Outcome::TakenOver;
  }
  return Outcome::Unavailable;
}

void LockFile::release() {
  if (descriptor_ < 0) return;
  // Removed while still locked, so that nobody takes the file over in between.
  ::unlink(path_.c_str());
  ::close(descriptor_);
  descriptor_ = -1;
  path_.clear();
}

}  // namespace yumetsu
