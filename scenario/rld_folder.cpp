/*
 * Gives an export the project's game\rld folder. open() confines the folder to the project,
 * creates it once and caches the answer. reserve() turns a CP932 name into the paths of its .rld
 * file, reusing the on-disk or already reserved spelling of a name equal ignoring case. write()
 * reserves, settles and replaces the file whole.
 */
#include "scenario/rld_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "core/atomic_file.h"
#include "core/case_fold.h"
#include "core/confined_path.h"
#include "core/diagnostic.h"
#include "core/encoding.h"
#include "core/file_failure_text.h"
#include "core/file_tests.h"
#include "core/native_path.h"
#include "core/system_error.h"

namespace yumetsu {

namespace {

constexpr std::string_view kFolder = "game\\rld";
constexpr std::string_view kExtension = ".rld";

// Keys for matching names ignoring case: the UTF-8 name is decoded and each character folded, so
// "A.rld" and "a.rld" share one key.
std::u32string foldedName(std::string_view utf8) {
  std::u32string folded = decodeUtf8(utf8);
  for (char32_t& c : folded) c = foldCase(c);
  return folded;
}

}  // namespace

void replaceFileWhole(const std::string& nativePath, std::string_view bytes,
                      const FCString& shownPath) {
  if (!replaceFileAtomically(nativePath, bytes))
    throw CannotWriteException(
        describeFileFailure(shownPath, systemErrorForPath(errno, nativePath)));
}

RldFolder::RldFolder(FCString projectFolder) : projectFolder_(std::move(projectFolder)) {}

RldFolder::Status RldFolder::open() {
  if (status_) return *status_;
  // Set before the checks, so every early return below answers NoProject, and later calls return
  // the cached answer without checking again.
  status_ = Status::NoProject;
  if (projectFolder_.empty()) return *status_;
  ConfinedPath folder = joinConfined(projectFolder_, FCString(kFolder));
  // A project folder that does not exist counts as NoProject, not Outside.
  if (folder.result == Confinement::BaseMissing) return *status_;
  if (!folder) return *status_ = Status::Outside;
  file_tests::createFolders(folder.path);
  // Checked again now that it exists: nothing on the way may lead out of the project.
  folder = joinConfined(projectFolder_, FCString(kFolder));
  if (!folder) return *status_ = Status::Outside;
  const NativePath native = toNativePath(folder.path);
  if (!native) return *status_ = Status::Outside;
  storedFolder_ = folder.path;
  storedFolder_.append('\\');
  nativeFolder_ = native.path + "/";
  return *status_ = Status::Ready;
}

std::optional<OutputRefusal> RldFolder::refusalOf(const FCString& name) const {
  FCString relative(kFolder);
  relative.append('\\').append(name).append(kExtension);
  return resolveProjectOutput(projectFolder_, relative).refusal;
}

bool RldFolder::exists(const std::string& nativeName) const {
  struct stat st {};
  // lstat does not follow links, so a link standing under the name counts as existing.
  return ::lstat((nativeFolder_ + nativeName).c_str(), &st) == 0;
}

std::string RldFolder::nativeNameOf(const std::string& utf8Name) {
  if (exists(utf8Name)) return utf8Name;
  if (!reserved_.empty())
    if (const auto match = reserved_.find(foldedName(utf8Name)); match != reserved_.end())
      return match->second;
  // The folder is listed at most once per RldFolder; if opendir fails the map stays empty, and
  // every name then falls back to its own spelling.
  if (!listed_) {
    listed_ = true;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(nativeFolder_.c_str()), &::closedir);
    while (dir)
      if (const dirent* entry = ::readdir(dir.get())) {
        const std::string name(entry->d_name);
        auto [at, added] = namesByFoldedCase_.emplace(foldedName(name), name);
        // Of names equal ignoring case, the smallest in byte order is kept, so "B.rld" wins over
        // "b.rld" whatever order readdir gives.
        if (!added && name < at->second) at->second = name;
      } else {
        break;
      }
  }
  // The listing may be older than the file: a match counts only while it still exists.
  const auto match = namesByFoldedCase_.find(foldedName(utf8Name));
  if (match != namesByFoldedCase_.end() && exists(match->second)) return match->second;
  return utf8Name;
}

RldFolder::Target RldFolder::reserve(const FCString& name) {
  Target target;
  target.shownPath = storedFolder_;
  target.shownPath.append(name).append(kExtension);
  std::string file(name.view());
  file.append(kExtension);
  const TextConversion utf8 = cp932ToUtf8(file);
  // The name must convert from CP932 and hold no separator, so the file cannot land outside the
  // folder.
  const bool plainName = utf8 && utf8.text.find_first_of("/\\") == std::string::npos;
  if (!plainName || status_ != Status::Ready)
    throw CannotWriteException(describeFileFailure(target.shownPath, kErrorInvalidName));
  const std::string nativeName = nativeNameOf(utf8.text);
  const std::u32string folded = foldedName(nativeName);
  reserved_.emplace(folded, nativeName);
  if (listed_) namesByFoldedCase_.emplace(folded, nativeName);
  target.nativePath = nativeFolder_ + nativeName;
  // When the disk spelling differs, e.g. "Scene.rld" found for "scene", the stored path names the
  // existing file, converted back to CP932.
  if (nativeName == utf8.text) {
    target.storedPath = target.shownPath;
  } else {
    target.storedPath = storedFolder_;  // the old file's own spelling
    target.storedPath.append(utf8ToCp932(nativeName).text);
  }
  return target;
}

FCString RldFolder::write(const FCString& name, std::string_view bytes) {
  const Target target = reserve(name);
  // The reservation is dropped before writing, so later names are matched only against files that
  // exist, this one included.
  settle();
  replaceFileWhole(target.nativePath, bytes, target.shownPath);
  return target.storedPath;
}

}  // namespace yumetsu
