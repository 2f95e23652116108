/*
 * Converts stored CP932 paths into UTF-8 paths with "/" separators, and converts them back.
 * toNativePath first rejects malformed input, then rewrites separators while skipping double-byte
 * characters, and converts the text. In Fallback mode, when the whole path is missing, resolveCase
 * rebuilds it one name at a time. For each name it cannot find, findIgnoringCase asks the thread's
 * FolderListings when there is one, and reads the folder otherwise. fromNativePath converts the
 * other way, to CP932 with "\" separators. appendPathParts and withinPathLimits treat "/" as the
 * only separator.
 */
#include "core/native_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "core/case_fold.h"
#include "core/encoding.h"
#include "core/folder_listings.h"
#include "core/stored_path.h"
#include "core/system_error.h"

namespace yumetsu {

namespace {

// The path is left empty and error is nonzero, so the result tests false.
NativePath failure(int error) { return NativePath{std::string(), error}; }

// An empty folder returns the name alone, so relative paths stay relative; a trailing "/" (the
// root) gets no second one: ("/", "tmp") gives "/tmp", ("a", "b") gives "a/b".
std::string joinNative(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

// The entry of folder equal to name ignoring case; the first in byte order when several.
std::optional<std::string> findIgnoringCase(const std::string& folder, std::string_view name) {
  // An empty folder means the current one, so it is looked up as ".".
  if (FolderListings* listings = FolderListings::current())
    return listings->findIgnoringCase(folder.empty() ? "." : folder, name);
  // The deleter closes the folder on every return path.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                          &::closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string_view entryName(entry->d_name);
    if (!equalIgnoringCase(entryName, name)) continue;
    // Keeps the byte-smallest match, so the result does not depend on readdir order.
    if (!best || entryName < *best) best = std::string(entryName);
  }
  return best;
}

// Rebuilds path component by component, replacing missing names by their case-insensitive
// matches while the folder they are looked up in exists.
std::string resolveCase(const std::string& path) {
  // A leading "/" seeds the result so that every join stays absolute.
  std::string resolved = path[0] == '/' ? "/" : "";
  bool searching = true;
  size_t start = 0;
  // The "<=" lets the text after the last "/" be visited; empty names from "//" or a trailing "/"
  // are skipped below.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string_view name(path.data() + start, slash - start);
    start = slash + 1;
    if (name.empty()) continue;
    std::string candidate = joinNative(resolved, name);
    // "." and ".." are never looked up; once searching stops, all later names are joined as
    // written.
    if (searching && name != "." && name != "..") {
      struct stat st {};
      if (::lstat(candidate.c_str(), &st) != 0) {
        std::optional<std::string> match;
        // Only ENOENT asks for a case-insensitive match; any other failure, or no match, ends the
        // search.
        if (errno == ENOENT) match = findIgnoringCase(resolved, name);
        if (match) {
          candidate = joinNative(resolved, *match);
        } else {
          searching = false;
        }
      }
    }
    resolved = std::move(candidate);
  }
  // Skipping empty names dropped the trailing "/", so it is put back: "a/B/" becomes "a/b/".
  if (path.size() > 1 && path.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace

NativePath toNativePath(std::string_view stored, CaseLookup lookup) {
  if (stored.empty()) return failure(kErrorPathNotFound);
  if (stored.find('\0') != std::string_view::npos || hasDriveLetter(stored))
    return failure(kErrorInvalidName);
  if (stored.size() >= 2 && stored[0] == '\\' && stored[1] == '\\')
    return failure(kErrorBadNetPath);

  // Separators become "/" on the CP932 bytes, stepping over double-byte characters; "/" is
  // never a trail byte, so the converted text splits exactly where the stored one did.
  std::string slashed(stored);
  // Skipping the byte after a lead byte leaves a 0x5C trail byte alone: in 0x95 0x5C 0x5C 0x61
  // only the third byte becomes "/".
  for (size_t i = 0; i < slashed.size(); ++i) {
    if (isCp932LeadByte(static_cast<unsigned char>(slashed[i]))) {
      ++i;
    } else if (slashed[i] == '\\') {
      slashed[i] = '/';
    }
  }
  TextConversion utf8 = cp932ToUtf8(slashed);
  if (!utf8) return failure(kErrorInvalidName);

  NativePath result{std::move(utf8.text), 0};
  // lstat does not follow symlinks, so a dangling link counts as existing and is not
  // case-resolved.
  if (lookup == CaseLookup::Fallback) {
    struct stat st {};
    if (::lstat(result.path.c_str(), &st) != 0 && errno == ENOENT)
      result.path = resolveCase(result.path);
  }
  return result;
}

// With out "x" and parts "a//./b/", out becomes "x/a/b"; ".." parts are kept.
void appendPathParts(std::string& out, std::string_view parts) {
  size_t start = 0;
  while (start <= parts.size()) {
    size_t slash = parts.find('/', start);
    if (slash == std::string_view::npos) slash = parts.size();
    const std::string_view part = parts.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    if (!out.empty() && out.back() != '/') out += '/';
    out += part;
  }
}

bool withinPathLimits(std::string_view native) {
  // PATH_MAX counts the terminating zero, hence ">=".
  if (native.size() >= PATH_MAX) return false;
  size_t start = 0;
  while (start <= native.size()) {
    size_t slash = native.find('/', start);
    if (slash == std::string_view::npos) slash = native.size();
    // Every stretch between slashes is checked, the last one included.
    if (slash - start > NAME_MAX) return false;
    start = slash + 1;
  }
  return true;
}

std::optional<FCString> fromNativePath(std::string_view native) {
  // Refuses a "\" in a native name, because after conversion it would read as a separator.
  if (native.find('\\') != std::string_view::npos) return std::nullopt;
  TextConversion cp932 = utf8ToCp932(native);
  if (!cp932) return std::nullopt;
  // "/" (0x2F) is never a trail byte of CP932, so a plain byte replacement is exact.
  for (char& c : cp932.text)
    if (c == '/') c = '\\';
  return FCString(std::string_view(cp932.text));
}

std::optional<FCString> fromNativeFolder(std::string_view native) {
  std::optional<FCString> folder = fromNativePath(native);
  if (folder && !endsWithStoredSeparator(folder->view())) folder->append('\\');
  return folder;
}

}  // namespace yumetsu
