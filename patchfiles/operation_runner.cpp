/*
 * Carries out each parsed operation line against the patch and install folders. run expands
 * "%backup%" and hands the line to one handler per kind, which logs it, confines every path
 * through inside, backs up the target when asked, and calls the low-level file helpers. Those
 * helpers record a failed file and its error in fileFailure_ and report every touched path to
 * listings_, which uniqueName later reads to resume its counter searches. fail counts each
 * failure, logs the most specific reason, and clears the recorded failure. backupFolder_ is set
 * only by a successful "cb" and is read by expandBackup on later lines.
 */
#include "patchfiles/operation_runner.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "core/confined_path.h"
#include "core/encoding.h"
#include "core/fc_path_name.h"
#include "core/file_tests.h"
#include "core/file_uty.h"
#include "core/folder_listings.h"
#include "core/ini_profile.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/program_parameters.h"
#include "patchfiles/update_paths.h"
#include "patchfiles_texts.h"

namespace patchfiles {

namespace {

// Joins a log text and an optional detail, such as the delete text followed by the shown path.
FCString text(const char* a, std::string_view b = {}) {
  FCString out(a);
  out.append(b);
  return out;
}

}  // namespace

OperationRunner::OperationRunner(const FCString& patchFolder, const FCString& installFolder,
                                 UpdateUi& ui, Launcher& launcher, ExecPermission exec)
    : patchFolder_(patchFolder),
      installFolder_(installFolder),
      ui_(ui),
      launcher_(launcher),
      exec_(exec) {}

// The file operations, each on paths already confined. True on success. Each tells the
// listings what it changed.

bool OperationRunner::copyOver(const FCString& source, const FCString& destination) {
  std::string changed = nativeOf(destination);
  uint32_t options = kCopyAlwaysOverwrite;
  bool copied = FCFileUty::copy(source, destination, options) == kCopyDone;
  // The failure is recorded before noteChanged runs, since its lstat calls may overwrite errno.
  if (!copied) noteFailure(destination, errno);
  // The listings are told on failure too; lstat then decides whether the destination is there or
  // gone.
  noteChanged(changed);
  return copied;
}

bool OperationRunner::moveReplacing(const FCString& source, const FCString& destination) {
  NativePath from = toNativePath(source);
  NativePath to = toNativePath(destination);
  if (!from || !to) return false;
  bool moved = std::rename(from.path.c_str(), to.path.c_str()) == 0;
  // errno is saved at once, before the lstat calls in noteChanged can change it.
  int error = errno;
  // Both paths are noted whatever the outcome; noteChanged works out which of them now exists.
  noteChanged(from.path);
  noteChanged(to.path);
  if (moved) return true;
  // Another file system: the copy is complete before the original goes.
  if (error != EXDEV) {
    noteFailure(destination, error);
    return false;
  }
  // Across file systems the move becomes a copy and a removal, and the && makes sure the source is
  // removed only after a complete copy.
  return copyOver(source, destination) && removeTree(source);
}

bool OperationRunner::removeTree(const FCString& path) {
  std::string changed = nativeOf(path);
  bool force = false;
  // The first removal error aborts the whole removal; that error already comes from the system,
  // hence isSystemError is true.
  auto stopAtFirstFailure = [this](int, int error, const FCString& failed) {
    noteFailure(failed, error, true);
    return int(kRemoveAborted);
  };
  bool removed = FCFileUty::remove(path, force, {}, stopAtFirstFailure) == kRemoveDone;
  noteChanged(changed);
  return removed;
}

bool OperationRunner::createFolders(const FCString& path) {
  std::string changed = nativeOf(path);
  bool created = file_tests::createFolders(path);
  if (!created) noteFailure(path, errno);
  noteChanged(changed);
  return created;
}

std::string OperationRunner::nativeOf(const FCString& path) {
  NativePath native = toNativePath(path);
  return native ? native.path : std::string();
}

void OperationRunner::noteChanged(const std::string& native) {
  // A change without a native path cannot be located, so every listing is dropped rather than left
  // stale.
  if (native.empty()) {
    listings_.clear();
    return;
  }
  struct stat st {};
  if (::lstat(native.c_str(), &st) == 0) {
    listings_.added(native);
    return;
  }
  listings_.removed(native);
  // Folders made before a failure: the nearest existing parent enters the listings.
  std::string parent = native;
  // Walks up one component at a time and stops before the root: for "/a/b/c" with only "/a" left,
  // it tries "/a/b", then "/a".
  for (size_t slash = parent.rfind('/'); slash != std::string::npos && slash > 0;
       slash = parent.rfind('/')) {
    parent.resize(slash);
    if (::lstat(parent.c_str(), &st) == 0) {
      listings_.added(parent);
      return;
    }
  }
}

OperationResult OperationRunner::run(const OperationLine& written) {
  if (written.kind == OperationKind::Ignored) return OperationResult::Ignored;
  FolderListings::Use listings(listings_);
  // A failure recorded by an earlier operation must not be reported as this one's reason.
  fileFailure_.reset();
  // The arguments of "e" name a program of the patch folder and its parameters: as written.
  OperationLine op = written;
  // "e" is left out, so its arguments keep any "%backup%" text literally.
  if (op.kind != OperationKind::Execute && !expandBackup(op)) {
    // The line is logged here, because the handler that would log it is never reached.
    log(FCString(std::string_view(op.text)));
    return fail(patchfiles_texts::kLogBackupFailed);
  }
  switch (op.kind) {
    case OperationKind::Ignored: return OperationResult::Ignored;
    case OperationKind::CopyLine: return copyLine(op);
    case OperationKind::Update: return update(op);
    case OperationKind::Delete: return remove(op);
    case OperationKind::MakeFolder: return makeFolder(op);
    case OperationKind::CreateBackupFolder: return createBackupFolder(op);
    case OperationKind::Copy: return copy(op);
    case OperationKind::SetIniValue: return setIniValue(op);
    case OperationKind::Execute: return execute(op);
    case OperationKind::Rename: return rename(op);
  }
  // Reached only for a value outside the listed enumerators.
  return OperationResult::Ignored;
}

void OperationRunner::noteFailure(const FCString& path, int error, bool isSystemError) {
  // A code taken from errno is passed through systemErrorForPath together with the native path; a
  // code that is already a system error is kept as given.
  const int code = isSystemError ? error : systemErrorForPath(error, nativeOf(path));
  fileFailure_.emplace(displayPath(path), code);
}

OperationResult OperationRunner::fail(const char* why, std::string_view detail) {
  ++failures_;
  // An explicit reason, with its detail, always wins; only without one is the recorded file
  // failure shown, and without either the plain failure text.
  if (!why && fileFailure_) {
    FCString shown(patchfiles_texts::kLogFailure);
    shown.append(" ");
    shown.append(describeFileFailure(fileFailure_->first, fileFailure_->second).view());
    log(shown);
  } else {
    log(text(why ? why : patchfiles_texts::kLogFailure, detail));
  }
  // Cleared so that the next failure cannot repeat this file's reason.
  fileFailure_.reset();
  return OperationResult::Failed;
}

OperationRunner::Joined OperationRunner::inside(const FCString& base, std::string_view relative) {
  ConfinedPath path = joinConfined(base, FCString(relative));
  if (!path) return Joined{FCString(), patchfiles_texts::kLogOutside};
  // Refused before anything is made: a path the system cannot use would fail part way.
  NativePath native = toNativePath(path.path);
  // A path without a native form skips the length check and is returned as joined.
  if (native && !withinPathLimits(native.path))
    return Joined{FCString(), patchfiles_texts::kLogTooLong};
  return Joined{path.path, nullptr};
}

bool OperationRunner::expandBackup(OperationLine& op) {
  constexpr std::string_view kPlaceholder = "%backup%";
  // The backup folder is checked once per line, at the first argument holding the placeholder, so
  // lines without it never need a backup folder.
  bool folderChecked = false;
  for (std::string& arg : op.args) {
    if (arg.find(kPlaceholder) == std::string::npos) continue;
    if (!folderChecked) {
      // The check comes before the first replacement, so a false return leaves every argument
      // unchanged.
      if (backupFolder_.empty()) return false;
      // Confined and tested again each time, since the folder may have been removed after the "cb"
      // made it.
      Joined folder = inside(installFolder_, backupFolder_.view());
      if (!folder || !isExistingFolder(*folder)) return false;
      folderChecked = true;
    }
    FCString expanded(std::string_view{arg});
    expanded.replaceAll(kPlaceholder, backupFolder_.view());
    arg = expanded.str();
  }
  return true;
}

std::optional<OperationRunner::FreeName> OperationRunner::uniqueName(std::string_view pattern) {
  const bool counted = pattern.find("%1") != std::string_view::npos;
  uint32_t counter = 0;
  // A counter in the last part only names entries of one folder: the search resumes where
  // the last one of this pattern there ended (the listings know that every smaller counter
  // is still taken).
  FCPathName parts{FCString(pattern)};
  const FCString lastPart = parts.fileNamePart();
  std::string searchFolder;
  // A counter search can resume only when the folder part holds no "%1"; otherwise it starts at 0
  // on every call.
  if (counted && parts.folderPart().view().find("%1") == std::string_view::npos) {
    Joined folder = inside(installFolder_, parts.folderPart().view());
    if (folder) searchFolder = nativeOf(*folder);
    if (!searchFolder.empty()) counter = listings_.searchStart(searchFolder, lastPart.view());
  }
  while (true) {
    FCString name(pattern);
    if (counted) {
      FCString digits;
      // The counter is written as eight zero-padded hexadecimal digits: 16 becomes 00000010.
      digits.appendUnsigned(counter, 16, 8, '0');
      name.replaceAll("%1", digits.view());
    }
    Joined path = inside(installFolder_, name.view());
    // A name that leaves the install folder or is too long ends the search with no name.
    if (!path) return std::nullopt;
    if (!file_tests::exists(*path)) {
      // The free counter is handed back to the listings for this folder and last part, so a later
      // search of the same pattern can resume from it.
      if (!searchFolder.empty()) listings_.searchEnded(searchFolder, lastPart.view(), counter);
      return FreeName{name, *path};
    }
    // Without "%1" the one name is taken; with it, every counter value may be.
    if (!counted || counter == UINT32_MAX) return std::nullopt;
    ++counter;
  }
}

const char* OperationRunner::backUp(const FCString& target, std::string_view pattern,
                                    bool createFolder, bool copyInstead) {
  // An absent target needs no backup, and that is not an error.
  if (!file_tests::exists(target)) return nullptr;
  std::optional<FreeName> name = uniqueName(pattern);
  if (!name) return patchfiles_texts::kLogBackupFailed;
  // A backup inside what it keeps would be moved, copied or deleted with it.
  if (liesWithin(name->path, target)) return patchfiles_texts::kLogBackupInside;
  if (createFolder) {
    FCString folder = FCPathName(name->path).folderPart();
    // An empty folder part is skipped, and failing to create the folder stops the backup before
    // the target is touched.
    if (!folder.empty() && !createFolders(folder)) return patchfiles_texts::kLogBackupFailed;
  }
  // copyInstead leaves the target in place; remove uses it for a folder written with a final "\".
  bool kept = copyInstead ? copyOver(target, name->path) : moveReplacing(target, name->path);
  return kept ? nullptr : patchfiles_texts::kLogBackupFailed;
}

OperationResult OperationRunner::copyLine(const OperationLine& op) {
  if (!op.has(0) || !op.has(1)) return fail(patchfiles_texts::kLogMalformed, op.text);
  // Logged before confinement, so a refused line still shows its destination.
  log(displayPath(joinedText(installFolder_, op.args[1])));
  Joined source = inside(patchFolder_, op.args[0]);
  if (!source) return fail(source.refusal, op.args[0]);
  Joined destination = inside(installFolder_, op.args[1]);
  if (!destination) return fail(destination.refusal, op.args[1]);
  // A missing source fails with the plain failure text, because no file operation has recorded a
  // reason.
  if (!file_tests::exists(*source)) return fail();
  if (liesWithin(*destination, *source)) return fail(patchfiles_texts::kLogIntoItself, op.args[1]);
  // A backup is taken only when a third field is given; a copy line does not create the backup's
  // folder, unlike update.
  if (const char* why = op.has(2) ? backUp(*destination, op.args[2], false, false) : nullptr)
    return fail(why);
  return copyOver(*source, *destination) ? OperationResult::Done : fail();
}

OperationResult OperationRunner::update(const OperationLine& op) {
  if (!op.has(0) || !op.has(1)) return fail(patchfiles_texts::kLogMalformed, op.text);
  FCString shown = displayPath(joinedText(patchFolder_, op.args[0]));
  shown.append(patchfiles_texts::kLogUpdateArrow);
  shown.append(displayPath(joinedText(installFolder_, op.args[1])));
  log(shown);
  Joined source = inside(patchFolder_, op.args[0]);
  if (!source) return fail(source.refusal, op.args[0]);
  Joined destination = inside(installFolder_, op.args[1]);
  if (!destination) return fail(destination.refusal, op.args[1]);
  if (!file_tests::exists(*source)) return fail();
  if (liesWithin(*destination, *source)) return fail(patchfiles_texts::kLogIntoItself, op.args[1]);
  // Unlike a copy line, update creates the backup's folder when it is missing.
  if (const char* why = op.has(2) ? backUp(*destination, op.args[2], true, false) : nullptr)
    return fail(why);
  return copyOver(*source, *destination) ? OperationResult::Done : fail();
}

OperationResult OperationRunner::remove(const OperationLine& op) {
  if (!op.has(0)) return fail(patchfiles_texts::kLogMalformed, op.text);
  log(text(patchfiles_texts::kLogDelete,
           displayPath(joinedText(installFolder_, op.args[0])).view()));
  Joined path = inside(installFolder_, op.args[0]);
  if (!path) return fail(path.refusal, op.args[0]);
  if (op.has(1)) {
    // A path written with a final "\" is a folder: its content is copied to the backup.
    bool folder = FCPathName(FCString(std::string_view(op.args[0]))).fileNamePart().empty();
    if (const char* why = backUp(*path, op.args[1], true, folder)) return fail(why);
  }
  // Deleting something already absent counts as done, for instance after its backup moved it away.
  if (!file_tests::exists(*path)) return OperationResult::Done;
  return removeTree(*path) ? OperationResult::Done : fail();
}

OperationResult OperationRunner::makeFolder(const OperationLine& op) {
  if (!op.has(0)) return fail(patchfiles_texts::kLogMalformed, op.text);
  log(text(patchfiles_texts::kLogMakeFolder,
           displayPath(joinedText(installFolder_, op.args[0])).view()));
  Joined path = inside(installFolder_, op.args[0]);
  if (!path) return fail(path.refusal, op.args[0]);
  return createFolders(*path) ? OperationResult::Done : fail();
}

OperationResult OperationRunner::createBackupFolder(const OperationLine& op) {
  // Cleared first, so that after a failed "cb" every later "%backup%" line fails.
  backupFolder_.clear();  // "%backup%" is the folder of the last "cb", or none
  if (!op.has(0)) return fail(patchfiles_texts::kLogMalformed, op.text);
  log(FCString(patchfiles_texts::kLogBackupFolder));
  std::optional<FreeName> name = uniqueName(op.args[0]);
  if (!name) return fail(patchfiles_texts::kLogBackupFailed);
  // uniqueName returned a name that did not exist, so this makes a new folder rather than reusing
  // one.
  if (!createFolders(name->path)) return fail();
  // Kept relative to the install folder, so that a path built on it is confined again.
  backupFolder_ = name->relative;
  return OperationResult::Done;
}

OperationResult OperationRunner::copy(const OperationLine& op) {
  if (!op.has(0) || !op.has(1)) return fail(patchfiles_texts::kLogMalformed, op.text);
  // Both paths lie in the install folder, and nothing is logged when the copy succeeds.
  Joined source = inside(installFolder_, op.args[0]);
  Joined destination = inside(installFolder_, op.args[1]);
  const bool intoItself = source && destination && liesWithin(*destination, *source);
  if (source && destination && !intoItself && copyOver(*source, *destination))
    return OperationResult::Done;
  // The line is logged only on failure, just before its reason.
  log(FCString(std::string_view(op.text)));
  if (intoItself) return fail(patchfiles_texts::kLogIntoItself, op.args[1]);
  if (!source) return fail(source.refusal, op.args[0]);
  if (!destination) return fail(destination.refusal, op.args[1]);
  return fail();
}

OperationResult OperationRunner::setIniValue(const OperationLine& op) {
  if (!op.has(0) || !op.has(1)) return fail(patchfiles_texts::kLogMalformed, op.text);
  FCString shown(patchfiles_texts::kLogIni);
  shown.append(displayPath(joinedText(installFolder_, op.args[0])));
  shown.append(patchfiles_texts::kLogIniValue);
  shown.append(op.args[1]);
  log(shown);
  Joined file = inside(installFolder_, op.args[0]);
  if (!file) return fail(file.refusal, op.args[0]);
  // section, key, value: the value is the rest after the second comma.
  std::string_view fields = op.args[1];
  // For "Main,Size,10,20" the section is Main, the key Size and the value "10,20"; fewer than two
  // commas is malformed.
  size_t first = fields.find(',');
  size_t second = first == std::string_view::npos ? first : fields.find(',', first + 1);
  if (second == std::string_view::npos) return fail(patchfiles_texts::kLogMalformed, op.text);
  IniProfile profile;
  // A missing INI file is not an error: the value goes into a profile that starts empty.
  if (!profile.load(*file) && file_tests::exists(*file)) return fail();
  // The edited text goes to a temporary file that is renamed over the original.
  std::string changed = nativeOf(*file);
  // save runs only when setValue succeeded.
  bool saved =
      profile.setValue(fields.substr(0, first), fields.substr(first + 1, second - first - 1),
                       fields.substr(second + 1)) &&
      profile.save(*file);
  noteChanged(changed);
  return saved ? OperationResult::Done : fail();
}

OperationResult OperationRunner::execute(const OperationLine& op) {
  if (!op.has(0)) {
    // The Failed result of fail is replaced by ExecFailed, so the caller can tell an "e" that did
    // not start from other failures.
    fail(patchfiles_texts::kLogMalformed, op.text);
    return OperationResult::ExecFailed;
  }
  FCString shown = displayPath(joinedText(patchFolder_, op.args[0]));
  // Set before any check, so lastProgram names this program even when it is refused or fails to
  // start.
  lastProgram_ = shown;
  Joined file = inside(patchFolder_, op.args[0]);
  if (!file) {
    log(FCString(std::string_view(op.text)));
    fail(file.refusal, op.args[0]);
    return OperationResult::ExecFailed;
  }
  bool allowed = exec_ == ExecPermission::Allowed;
  if (exec_ == ExecPermission::AskFirst)
    allowed = ui_.ask(FCString(patchfiles_texts::kExecConfirmTitle),
                      text(patchfiles_texts::kExecConfirm, shown.view()));
  if (!allowed) {
    fail(patchfiles_texts::kLogExecRefused, shown.view());
    return OperationResult::ExecFailed;
  }
  NativePath program = toNativePath(*file);
  NativePath folder = toNativePath(patchFolder_);
  std::vector<std::string> args;
  bool converted = program && folder;
  // Each parameter is converted from CP932 to UTF-8; a single failed conversion prevents the
  // start, though the loop still runs to the end.
  for (const std::string& parameter : splitParameters(op.args[1])) {
    TextConversion utf8 = cp932ToUtf8(parameter);
    converted = converted && utf8.ok;
    args.push_back(utf8.text);
  }
  // The patch folder's native path is passed to startProgram together with the program and its
  // arguments.
  bool started = converted && launcher_.startProgram(program.path, args, folder.path);
  // A program may change anything.
  listings_.clear();
  if (started) return OperationResult::Done;
  log(FCString(std::string_view(op.text)));
  fail();
  return OperationResult::ExecFailed;
}

OperationResult OperationRunner::rename(const OperationLine& op) {
  if (!op.has(0) || !op.has(1)) return fail(patchfiles_texts::kLogMalformed, op.text);
  log(text(patchfiles_texts::kLogRename,
           displayPath(joinedText(installFolder_, op.args[0])).view()));
  Joined source = inside(installFolder_, op.args[0]);
  if (!source) return fail(source.refusal, op.args[0]);
  Joined destination = inside(installFolder_, op.args[1]);
  if (!destination) return fail(destination.refusal, op.args[1]);
  // An existing destination is replaced; rename offers no backup.
  return moveReplacing(*source, *destination) ? OperationResult::Done : fail();
}

}  // namespace patchfiles
