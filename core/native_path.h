#pragma once
// The path layer: the one place where a stored path (CP932, Windows form "game\rld\s1.rld" or
// native form "/tmp/x") becomes a native path (UTF-8, "/" separators), and back.

#include <optional>
#include <string>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

// A stored path mapped onto the file system.
struct NativePath {
  std::string path;  // UTF-8 with "/" separators; empty when error != 0
  int error = 0;     // a SystemError code when the path has no native form

  explicit operator bool() const { return error == 0; }
};

enum class CaseLookup {
  Exact,     // names as written
  Fallback,  // a missing name is looked up case-insensitively in its folder
};

// "\" and "/" separate (the trail byte of a double-byte character never does); names are
// converted CP932 → UTF-8. Errors: kErrorPathNotFound for an empty path, kErrorInvalidName
// for a drive letter, a zero byte or a name that is not valid CP932, kErrorBadNetPath for a
// "\\server\share" path. With Fallback, each missing component is replaced by an existing
// entry of its folder that equals it ignoring case (the first in byte order when several
// do); components after the first one that has no match are kept as written. Folders are
// looked in through the thread's FolderListings when some are in use (core/folder_listings.h).
[[nodiscard]] NativePath toNativePath(std::string_view stored,
                                      CaseLookup lookup = CaseLookup::Fallback);
[[nodiscard]] inline NativePath toNativePath(const FCString& stored,
                                             CaseLookup lookup = CaseLookup::Fallback) {
  return toNativePath(stored.view(), lookup);
}

// Appends the parts of a native path to out, "/" between them, leaving out empty and "."
// parts (so "a//./b/" appends "a/b"); a separator goes first when out does not end in one.
void appendPathParts(std::string& out, std::string_view parts);

// True when the system can use the native path: shorter than PATH_MAX bytes and no name
// longer than NAME_MAX bytes.
[[nodiscard]] bool withinPathLimits(std::string_view native);

// A native path in the framework's form: CP932 with "\" separators ("/tmp/a" → "\tmp\a").
// nullopt when a name cannot be held in CP932 or contains a "\" (it would split in two).
[[nodiscard]] std::optional<FCString> fromNativePath(std::string_view native);

// As fromNativePath, ending in "\" (the convention for folder paths).
[[nodiscard]] std::optional<FCString> fromNativeFolder(std::string_view native);

}  // namespace yumetsu
