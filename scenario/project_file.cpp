#include "scenario/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "core/native_path.h"
#include "core/system_error.h"
#include "scenario/record_writer.h"

namespace {

// The folder part of a native path, "." when it has none.
std::string nativeFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens a new file beside path for writing, named after it ("game.rpj.~<pid>-<n>"), and
// returns its name. A failure other than a name already taken shows the file layer's retry
// box, whose Cancel throws CannotOpenException.
FCString openTemporaryBeside(const FCString& path, FCFile& file) {
  static std::atomic<unsigned> counter{0};  // the edit history also writes on a thread of its own
  FCString candidate;
  for (int attempt = 0; attempt < 100; ++attempt) {
    candidate = path;
    candidate.append(".~").appendUnsigned(static_cast<uint32_t>(::getpid()));
    candidate.append('-').appendUnsigned(++counter);
    const int error = file.open(candidate, FileCreation::CreateNew, kFileWrite, kShareNone, 0, true);
    if (error == 0) return candidate;
    if (error != kErrorFileExists && error != kErrorAlreadyExists) break;
  }
  file.open(candidate, FileCreation::CreateNew, kFileWrite, kShareNone);
  return candidate;
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }
  void keep() { path_.clear(); }

private:
  std::string path_;
};

// The folder entry of a renamed file reaches the disk too.
void flushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string projectBytes(const LoomerProject& settings, const UxNodeManager& nodes,
                         size_t sizeHint) {
  std::string bytes;
  bytes.reserve(sizeHint);
  RecordWriter out(bytes);
  out.writeBytes(kProjectMagic);
  settings.writeSettings(out);
  nodes.write(out);
  out.flush();
  return bytes;
}

namespace {

// Writes a project file through write(out) into a temporary file beside path, then renames it
// over path once every byte is on the disk.
template <class Write>
void writeAtomically(const FCString& path, Prompter& prompter, FileDurability durability,
                     Write write) {
  FCFile file(prompter);
  const FCString temporaryPath = openTemporaryBeside(path, file);
  TemporaryFile temporary(toNativePath(temporaryPath, CaseLookup::Exact).path);
  const NativePath target = toNativePath(path);
  struct stat old {};
  if (target && ::stat(target.path.c_str(), &old) == 0)
    ::fchmod(file.nativeHandle(), old.st_mode & 07777);  // the old file's rights stay
  RecordWriter out(file);
  write(out);
  out.flush();
  // The old file is replaced only once every new byte is on the disk.
  if (durability == FileDurability::Flushed && !file.flush()) throw CannotWriteException(path);
  file.close();
  if (!target || std::rename(temporary.path().c_str(), target.path.c_str()) != 0)
    throw CannotWriteException(path);
  temporary.keep();
  if (durability == FileDurability::Flushed) flushFolder(nativeFolderOf(target.path));
}

}  // namespace

void writeProjectFile(const FCString& path, const LoomerProject& settings,
                      const UxNodeManager& nodes, Prompter& prompter, FileDurability durability) {
  writeAtomically(path, prompter, durability, [&](RecordWriter& out) {
    out.writeBytes(kProjectMagic);
    settings.writeSettings(out);
    nodes.write(out);
  });
}

void writeProjectBytes(const FCString& path, std::string_view bytes, Prompter& prompter,
                       FileDurability durability) {
  constexpr size_t kChunk = 1 << 20;  // the writer's buffer is handed on whenever it fills
  writeAtomically(path, prompter, durability, [&](RecordWriter& out) {
    for (size_t at = 0; at < bytes.size(); at += kChunk) out.writeBytes(bytes.substr(at, kChunk));
  });
}
