// FCString's file forms: the length-prefixed binary form of the project file, raw text, and
// whole files.

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "core/atomic_file.h"
#include "core/binary_io.h"
#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "core/fc_string.h"
#include "core/native_path.h"

namespace yumetsu {

namespace {

// The longest text FCString holds (int32 length and room for the zero).
constexpr int64_t kMaxText = std::numeric_limits<int32_t>::max() - 1;

// Reads exactly count bytes the file is known to hold; anything less is a read error.
void readExactly(FCFile& file, char* buffer, uint32_t count) {
  if (count > 0 && file.read(buffer, count) != count) throw CannotReadException(file.path());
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
  return target && replaceFileAtomically(target.path, view());
}

bool FCString::loadFile(const FCString& path) {
  FCFile file;
  if (file.open(path, FileCreation::OpenExisting, kFileRead, kShareRead, 0, true) != 0)
    return false;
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

}  // namespace yumetsu
