#pragma once
// The folder "game\rld\" of a project as an export writes into it. The folder is checked once
// to lie inside the project (and created when missing); a file name is matched to an existing
// file ignoring case, as Windows would, from one listing of the folder rather than a scan per
// file; files are replaced whole: a temporary file beside the old one is flushed and renamed
// over it, so a failure leaves the old file as it was. Names are plain file names (no
// separators): a file never lands outside the folder, and a link standing in its place is
// replaced, never written through.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/fc_string.h"
#include "core/project_output.h"

namespace yumetsu {

class RldFolder {
public:
  enum class Status {
    Ready,
    NoProject,  // the project has no folder, or it does not exist
    Outside,    // game\rld\ leads out of the project folder
  };

  // projectFolder ends in "\" (empty: nothing can be written).
  explicit RldFolder(FCString projectFolder);

  // Checks and creates the folder on first use; the same answer afterwards.
  Status open();
  // Why name + ".rld" may not be written (project_output.h: the file, or a link in its place,
  // leads out of the project, or it is read-only); nothing when it may.
  [[nodiscard]] std::optional<OutputRefusal> refusalOf(const FCString& name) const;
  // Writes bytes as name + ".rld" (open() must have answered Ready) and returns the file's
  // stored path. A name that cannot be a file name here (not CP932) or a failed write throws
  // CannotWriteException naming the file and the reason (describeFileFailure).
  FCString write(const FCString& name, std::string_view bytes);

  // Where name + ".rld" is written, for a caller that writes the file itself.
  struct Target {
    std::string nativePath;
    FCString storedPath;  // the file's stored path, in the spelling it has on disk
    FCString shownPath;   // the path a failure names: the folder + name + ".rld"
  };
  // The target of name + ".rld" (open() must have answered Ready), taken as written from now
  // on: later names equal to it ignoring case use its spelling, before its file is there. A
  // name that cannot be a file name here throws CannotWriteException.
  Target reserve(const FCString& name);
  // The reserved files are written (or given up): from now on a name counts only while its
  // file exists.
  void settle() { reserved_.clear(); }
  // The native folder, ending in "/" (open() must have answered Ready).
  const std::string& nativeFolder() const { return nativeFolder_; }

private:
  // The native name to write name + ".rld" as: the existing (or reserved) spelling of a file
  // equal to it ignoring case, else the name itself.
  std::string nativeNameOf(const std::string& utf8Name);
  bool exists(const std::string& nativeName) const;

  FCString projectFolder_;
  std::optional<Status> status_;
  FCString storedFolder_;  // project folder + "game\rld\"
  std::string nativeFolder_;
  bool listed_ = false;
  std::map<std::u32string, std::string> namesByFoldedCase_;  // first in byte order kept
  std::map<std::u32string, std::string> reserved_;           // names reserved and not yet settled
};

// Replaces the file at nativePath with bytes (temporary file beside it, flush, rename; the old
// file's permissions are kept). CannotWriteException naming shownPath and the reason when it
// fails; the old file is then untouched and no temporary file is left.
void replaceFileWhole(const std::string& nativePath, std::string_view bytes,
                      const FCString& shownPath);

}  // namespace yumetsu
