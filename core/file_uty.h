#pragma once
// FCFileUty: recursive copy and remove with the framework's questions and answers.
//
// Differences from a plain delete-then-copy, kept on purpose:
// - an overwriting copy writes a temporary file in the destination folder and renames it over
//   the old one, so a failed copy leaves the old destination exactly as it was;
// - links met inside a walked tree are never followed: remove deletes the link, copy makes the
//   same link at the destination, and a link in the destination tree where a folder belongs
//   is "a folder that cannot be created". The paths the caller names are taken as named,
//   except that remove deletes a named link itself (even written with a final "\").
//
// remove reports its walk to a TreeWalkCallback with the phases of file_tests::sizeOf.

#include <cstdint>
#include <functional>

#include "core/fc_string.h"
#include "core/file_tests.h"

namespace yumetsu {

class Prompter;

// Results of copy.
enum CopyResult : int { kCopyDone = 0, kCopyAborted = 3, kCopyNoSource = -1 };

// Phases of the copy callback: asked before each entry (an answer of 0 skips it), told after
// it with status 0, or -1 when the copy was aborted.
enum CopyPhase : int { kCopyPhaseBefore = 3, kCopyPhaseAfter = 4 };
using CopyCallback =
    std::function<int(int phase, const FCString& source, const FCString& destination, int status)>;

// Results of remove, and of a failure handler's answer that ends an entry.
enum RemoveResult : int { kRemoveDone = 0, kRemoveSkipped = 2, kRemoveAborted = 3 };

// What failed, given to the failure handler: a file or a folder, plus kRemoveForceTried once
// forcing (clearing read-only) has been tried on that entry.
enum RemoveFailureKind : int {
  kRemoveFailedFile = 0x101,
  kRemoveFailedFolder = 0x201,
  kRemoveForceTried = 0x10000,
};

// Answers of the failure handler besides kRemoveSkipped and kRemoveAborted.
enum RemoveAnswer : int { kRemoveRetry = 4, kRemoveForceAndRetry = 0x1004 };

// (kind, system error, path) → answer.
using RemoveFailureHandler = std::function<int(int kind, int systemError, const FCString& path)>;

class FCFileUty {
public:
  // Copies a file, or a folder tree entry by entry (destination folders are created), to
  // destination (the new path itself). An existing destination file follows the rule bits of
  // options (CopyOverwriteRule in core/prompter.h): kCopyAsk asks prompter.askOverwrite and
  // keeps the chosen rule, and whether to ask again, in options; kCopyAlwaysOverwrite,
  // kCopyOverwriteIfNewer, kCopyNeverOverwrite; no bit leaves it. A source another program
  // holds shows "FCFileUty - copy" with Retry / Cancel; a destination folder that cannot be
  // created shows "FCString class"; both abort. Any other failure aborts without a box.
  // A failed file write or folder creation leaves errno telling why.
  // kCopyNoSource when source or destination is empty or the source does not exist.
  [[nodiscard]] static int copy(const FCString& source, const FCString& destination,
                                uint32_t& options, const CopyCallback& callback = {},
                                Prompter* prompter = nullptr);

  // Deletes a file, a link, or a folder tree depth-first. With force set, read-only is
  // cleared before each delete. A read-only entry is not deleted unforced: that is a failure
  // with kErrorAccessDenied, as on Windows. Each failure goes to handler (or the default
  // one below); kRemoveForceAndRetry sets force and retries, kRemoveRetry retries, 3 aborts the
  // whole walk, any other answer skips the entry. kRemoveSkipped when something was skipped.
  [[nodiscard]] static int remove(const FCString& path, bool& force,
                                  const TreeWalkCallback& callback = {},
                                  const RemoveFailureHandler& handler = {},
                                  Prompter* prompter = nullptr);

  // The default failure handler: the "FCFileUty - remove" boxes, shown through prompter.
  static int defaultRemoveFailure(Prompter& prompter, int kind, int systemError,
                                  const FCString& path);
};

}  // namespace yumetsu
