#include "scenario/project_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "core/native_path.h"
#include "core/prompted_file_writer.h"
#include "scenario/record_writer.h"

namespace yumetsu {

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
// over path (once every byte is on the disk, unless durability says otherwise).
template <class Write>
void writeAtomically(const FCString& path, Prompter& prompter, FileDurability durability,
                     Write write) {
  AtomicWriteOptions options;
  options.durability = durability;
  PromptedFileWriter file(path, prompter, options);
  RecordWriter out(file);
  write(out);
  out.flush();
  file.commit();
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

}  // namespace yumetsu

namespace yumetsu {

FCString keepDamagedOriginal(const FCString& path) {
  const NativePath native = toNativePath(path, CaseLookup::Exact);
  if (!native) throw CannotWriteException(path);
  for (int number = 1; number < 1000; ++number) {
    FCString kept(path);
    kept.append(".damaged");
    std::string keptNative = native.path + ".damaged";
    if (number > 1) {
      kept.append(".").appendUnsigned(static_cast<uint32_t>(number));
      keptNative += "." + std::to_string(number);
    }
    // The file a symbolic link leads to is what a save replaces, so that file is kept.
    if (::linkat(AT_FDCWD, native.path.c_str(), AT_FDCWD, keptNative.c_str(),
                 AT_SYMLINK_FOLLOW) == 0)
      return kept;
    if (errno == EEXIST) continue;
    // No hard links here: a copy, which must not replace anything either.
    std::error_code error;
    if (std::filesystem::copy_file(native.path, keptNative,
                                   std::filesystem::copy_options::none, error))
      return kept;
    if (error == std::errc::file_exists) continue;
    throw CannotWriteException(kept);
  }
  throw CannotWriteException(path);
}

}  // namespace yumetsu
