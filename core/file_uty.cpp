#include "core/file_uty.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/fc_file_enumeration.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "core/stored_path.h"
#include "core/system_error.h"
#include "file_texts.h"

namespace yumetsu {

namespace {

constexpr uint32_t kOverwriteRules =
    kCopyAlwaysOverwrite | kCopyOverwriteIfNewer | kCopyNeverOverwrite;

FCString childPath(const FCString& folder, const FCString& name) {
  FCString path(folder.view());
  if (!path.empty() && !endsWithStoredSeparator(path.view())) path.append('\\');
  path.append(name);
  return path;
}

// The names of a folder's entries, read once before anything is written.
std::vector<FCString> entryNames(const FCString& folder) {
  std::vector<FCString> names;
  FCFileEnumeration entries;
  FCString pattern = childPath(folder, "*.*");
  if (entries.setPattern(pattern))
    while (entries.next()) names.push_back(entries.name());
  return names;
}

// --- copy -----------------------------------------------------------------------------------

struct CopyJob {
  uint32_t& options;
  const CopyCallback& callback;
  Prompter& prompter;
};

enum class Decision { Write, Leave, Abort };

// What to do with an existing destination, asking when the options say so.
Decision overwriteDecision(CopyJob& job, const FCString& source, const FCString& destination) {
  if (job.options & kCopyAsk) {
    CopyQueryAnswer answer = job.prompter.askOverwrite(source, destination);
    if (answer.stop) return Decision::Abort;
    job.options = (job.options & ~kOverwriteRules) | (answer.rule & kOverwriteRules);
    if (!answer.keepAsking) job.options &= ~static_cast<uint32_t>(kCopyAsk);
  }
  if (job.options & kCopyAlwaysOverwrite) return Decision::Write;
  if (job.options & kCopyOverwriteIfNewer)
    return file_tests::isNewer(source, destination) ? Decision::Write : Decision::Leave;
  return Decision::Leave;  // kCopyNeverOverwrite, or no rule at all
}

// Opens the source for reading with a shared lock; a holder that shares no reading makes the
// "FCFileUty - copy" box appear. -1 when the copy is to be aborted.
int openSource(CopyJob& job, const FCString& source, const std::string& native) {
  while (true) {
    // Non-blocking, so a pipe in place of a file cannot stall the copy (it is refused below).
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return fd;
    ::close(fd);
    FCString text(source.view());
    text.append(file_texts::kCopySourceInUse);
    if (job.prompter.ask("FCFileUty - copy", text, PromptButtons::RetryCancel, PromptKind::Error) !=
        kAnswerRetry)
      return -1;
  }
}

bool copyBytes(int from, AtomicFileWriter& to) {
  std::vector<char> buffer(1 << 16);
  while (true) {
    ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!to.write(std::string_view(buffer.data(), static_cast<size_t>(n)))) return false;
  }
}

// Writes the source's bytes, permissions and times into a new file that replaces the
// destination (a link there is replaced, not written through). Any failure leaves the
// destination untouched and no temporary file.
int copyFile(CopyJob& job, const FCString& source, const std::string& nativeSource,
             const std::string& nativeDestination) {
  int from = openSource(job, source, nativeSource);
  if (from < 0) return kCopyAborted;
  struct stat st {};
  if (::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(from);
    return kCopyAborted;
  }
  bool ok = false;
  int error = 0;
  {
    AtomicFileWriter to(nativeDestination, {.durability = FileDurability::Flushed,
                                            .finalLink = FinalLink::Replace,
                                            .mode = st.st_mode & 07777});
    ok = to.open() && copyBytes(from, to) && to.setTimes(st.st_atim, st.st_mtim) && to.commit();
    error = errno;
  }
  ::close(from);
  if (ok) return kCopyDone;
  errno = error;  // why the copy failed, past the clean-up of its temporary file
  return kCopyAborted;
}

// Makes at the destination a link with the same target text; the target is never read.
int copyLink(const std::string& nativeSource, const std::string& nativeDestination) {
  std::string target(4096, '\0');
  ssize_t n = ::readlink(nativeSource.c_str(), target.data(), target.size());
  if (n <= 0 || static_cast<size_t>(n) >= target.size()) return kCopyAborted;
  target.resize(static_cast<size_t>(n));
  return replaceWithLink(nativeDestination, target) ? kCopyDone : kCopyAborted;
}

int copyEntry(CopyJob& job, const FCString& source, const FCString& destination, bool topLevel);

int copyFolder(CopyJob& job, const FCString& source, const FCString& destination, bool topLevel) {
  // Read before the destination is made, so copying a folder into itself ends.
  std::vector<FCString> names = entryNames(source);
  // Inside the tree a link in the destination is not written through: it is no folder here.
  int32_t existing = file_tests::entryAttributes(destination);
  bool linkInTheWay = !topLevel && existing >= 0 && (existing & kAttributeReparsePoint);
  if (linkInTheWay || !file_tests::createFolders(destination)) {
    const int error = linkInTheWay ? EEXIST : errno;
    FCString text(destination.view());
    text.append(file_texts::kCannotCreateFolder);
    job.prompter.ask("FCString class", text, PromptButtons::Ok, PromptKind::Error);
    errno = error;
    return kCopyAborted;
  }
  for (const FCString& name : names)
    if (copyEntry(job, childPath(source, name), childPath(destination, name), false) ==
        kCopyAborted)
      return kCopyAborted;
  return kCopyDone;
}

int copyBody(CopyJob& job, const FCString& source, const FCString& destination, bool topLevel) {
  NativePath nativeSource = toNativePath(source);
  NativePath nativeDestination = toNativePath(destination);
  if (!nativeSource || !nativeDestination) return kCopyAborted;
  struct stat st {};
  int found =
      topLevel ? ::stat(nativeSource.path.c_str(), &st) : ::lstat(nativeSource.path.c_str(), &st);
  if (found != 0) return topLevel ? kCopyAborted : kCopyDone;  // vanished meanwhile
  if (S_ISDIR(st.st_mode)) return copyFolder(job, source, destination, topLevel);

  struct stat existing {};
  if (::lstat(nativeDestination.path.c_str(), &existing) == 0) {
    Decision decision = overwriteDecision(job, source, destination);
    if (decision == Decision::Abort) return kCopyAborted;
    if (decision == Decision::Leave) return kCopyDone;
  }
  if (S_ISLNK(st.st_mode)) return copyLink(nativeSource.path, nativeDestination.path);
  return copyFile(job, source, nativeSource.path, nativeDestination.path);
}

int copyEntry(CopyJob& job, const FCString& source, const FCString& destination, bool topLevel) {
  if (job.callback && job.callback(kCopyPhaseBefore, source, destination, 0) == 0) return kCopyDone;
  int result = copyBody(job, source, destination, topLevel);
  if (job.callback)
    job.callback(kCopyPhaseAfter, source, destination, result == kCopyAborted ? -1 : 0);
  return result;
}

// --- remove ---------------------------------------------------------------------------------

struct RemoveJob {
  bool& force;
  const TreeWalkCallback& callback;
  const RemoveFailureHandler& handler;
};

// Deleting a read-only entry fails unforced, whoever runs the program.
int deleteEntry(const FCString& path, bool folder) {
  int32_t bits = file_tests::entryAttributes(path);
  if (bits >= 0 && (bits & kAttributeReadOnly)) return kErrorAccessDenied;
  NativePath native = toNativePath(path);
  if (!native) return native.error;
  int result = folder ? ::rmdir(native.path.c_str()) : ::unlink(native.path.c_str());
  return result == 0 ? 0 : systemErrorForPath(errno, native.path);
}

// Tries the delete until it succeeds or the handler gives up on the entry.
int removeWithHandler(RemoveJob& job, const FCString& path, bool folder) {
  bool forceTried = false;
  while (true) {
    if (job.force) {
      file_tests::clearAttribute(path, kAttributeReadOnly);
      forceTried = true;
    }
    int error = deleteEntry(path, folder);
    if (error == 0) return kRemoveDone;
    int kind =
        (folder ? kRemoveFailedFolder : kRemoveFailedFile) | (forceTried ? kRemoveForceTried : 0);
    int answer = job.handler(kind, error, path);
    if (answer == kRemoveForceAndRetry) {
      job.force = true;
      continue;
    }
    if (answer == kRemoveRetry) continue;
    return answer == kRemoveAborted ? kRemoveAborted : kRemoveSkipped;
  }
}

int removeEntry(RemoveJob& job, const FCString& path) {
  int32_t bits = file_tests::entryAttributes(path);
  bool folder = bits >= 0 && (bits & kAttributeDirectory) && !(bits & kAttributeReparsePoint);
  if (!folder) {
    if (job.callback) job.callback(kPhaseBeforeFile, path);
    int result = removeWithHandler(job, path, false);
    if (job.callback) job.callback(kPhaseAfterFile, path);
    return result;
  }
  if (job.callback) job.callback(kPhaseEnterFolder, path);
  // A forced removal opens the folder first, so its entries can be deleted.
  if (job.force) file_tests::clearAttribute(path, kAttributeReadOnly);
  bool skipped = false;
  int result = kRemoveDone;
  for (const FCString& name : entryNames(path)) {
    int child = removeEntry(job, childPath(path, name));
    if (child == kRemoveAborted) {
      result = kRemoveAborted;
      break;
    }
    skipped = skipped || child == kRemoveSkipped;
  }
  if (result != kRemoveAborted) {
    result = removeWithHandler(job, path, true);
    if (result == kRemoveDone && skipped) result = kRemoveSkipped;
  }
  if (job.callback) job.callback(kPhaseLeaveFolder, path);
  return result;
}

// The default handler's boxes other than the read-only question.
struct RemoveFailureBox {
  int codes[4];      // system errors answered by this box (0: unused)
  const char* text;  // follows the path
  PromptButtons buttons;
  bool showsCode;     // "error code: " + code follows the text
  int onAffirmative;  // answer for Yes / Retry / OK
  int onOther;        // answer for No / Cancel
};

constexpr RemoveFailureBox kRemoveBoxes[] = {
    {{kErrorFileNotFound, kErrorPathNotFound, kErrorBadNetPath, kErrorBadNetName},
     file_texts::kRemoveNotFound,
     PromptButtons::Ok,
     true,
     kRemoveAborted,
     kRemoveAborted},
    {{kErrorAccessDenied},
     file_texts::kRemoveAccessDenied,
     PromptButtons::Ok,
     false,
     kRemoveAborted,
     kRemoveAborted},
    {{kErrorSharingViolation},
     file_texts::kRemoveInUse,
     PromptButtons::RetryCancel,
     false,
     kRemoveRetry,
     kRemoveSkipped},
    {{kErrorDirNotEmpty},
     file_texts::kRemoveNotEmpty,
     PromptButtons::YesNo,
     false,
     kRemoveAborted,
     kRemoveSkipped},
};
constexpr RemoveFailureBox kRemoveOtherBox = {
    {}, file_texts::kRemoveFailed, PromptButtons::Ok, true, kRemoveAborted, kRemoveAborted};

}  // namespace

int FCFileUty::copy(const FCString& source, const FCString& destination, uint32_t& options,
                    const CopyCallback& callback, Prompter* prompter) {
  if (source.empty() || destination.empty()) return kCopyNoSource;
  NativePath native = toNativePath(source);
  struct stat st {};
  if (!native || ::stat(native.path.c_str(), &st) != 0) return kCopyNoSource;
  CopyJob job{options, callback, prompter ? *prompter : defaultPrompter()};
  return copyEntry(job, source, destination, true);
}

int FCFileUty::remove(const FCString& path, bool& force, const TreeWalkCallback& callback,
                      const RemoveFailureHandler& handler, Prompter* prompter) {
  Prompter& shown = prompter ? *prompter : defaultPrompter();
  RemoveFailureHandler byDefault = [&shown](int kind, int error, const FCString& failed) {
    return defaultRemoveFailure(shown, kind, error, failed);
  };
  RemoveJob job{force, callback, handler ? handler : byDefault};
  // "link\" would name the link's target; the entry itself is what goes.
  FCString entry(path.view());
  while (entry.length() > 1 && endsWithStoredSeparator(entry.view()))
    entry = FCString(entry.view().substr(0, entry.view().size() - 1));
  return removeEntry(job, entry);
}

int FCFileUty::defaultRemoveFailure(Prompter& prompter, int kind, int systemError,
                                    const FCString& path) {
  const char* title = "FCFileUty - remove";
  if (systemError == kErrorAccessDenied && !(kind & kRemoveForceTried)) {
    int32_t bits = file_tests::entryAttributes(path);
    if (bits >= 0 && (bits & kAttributeReadOnly)) {
      FCString text(path.view());
      text.append(file_texts::kRemoveReadOnly);
      if (prompter.ask(title, text, PromptButtons::YesNo, PromptKind::Question) == kAnswerYes)
        return kRemoveForceAndRetry;
      return prompter.ask(title, file_texts::kRemoveAskAbort, PromptButtons::YesNo,
                          PromptKind::Question) == kAnswerYes
                 ? kRemoveAborted
                 : kRemoveSkipped;
    }
  }
  const RemoveFailureBox* box = &kRemoveOtherBox;
  for (const RemoveFailureBox& candidate : kRemoveBoxes)
    for (int code : candidate.codes)
      if (code != 0 && code == systemError) box = &candidate;
  FCString text(path.view());
  text.append(box->text);
  if (box->showsCode) {
    text.append("error code: ");
    text.appendNumber(systemError);
  }
  PromptKind boxKind = box->buttons == PromptButtons::Ok ? PromptKind::Error : PromptKind::Question;
  int answer = prompter.ask(title, text, box->buttons, boxKind);
  bool affirmative = answer == kAnswerOk || answer == kAnswerYes || answer == kAnswerRetry;
  return affirmative ? box->onAffirmative : box->onOther;
}

}  // namespace yumetsu
