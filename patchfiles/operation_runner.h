#pragma once
// OperationRunner: carries out the operation lines of an update script between the patch
// folder (the new files) and the install folder, showing each operation's log text.
//
// Every path of a script is confined to its base folder: an absolute path, a drive letter, a
// ".." component or a symbolic link leading out of the folder is refused, logged and counted
// as a failure, and nothing is touched. A failed copy, delete, move, folder creation or INI
// edit is logged and counted. A file whose backup was asked for is never overwritten or
// deleted unless the backup succeeded. A path the system cannot use (too long as a whole or
// in one name) is refused like one leaving its folder. A copy whose destination is its source
// or lies inside it, and a backup inside what it keeps, are refused before anything is
// written, whatever the spelling ("." and ".\", another case, symbolic links): the paths are
// compared resolved.
//
// "%backup%" in an argument (of any operation but "e") stands for the folder made by the last
// "cb". When that "cb" made no folder, or none ran, or the folder is gone, the operation fails
// and is counted, and nothing is touched: nothing named "%backup%" is ever created.

#include <optional>
#include <string>
#include <string_view>

#include "core/fc_string.h"
#include "core/launcher.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/operation_line.h"
#include "patchfiles/update_ui.h"

namespace patchfiles {

// Whether "e" may start a program of the patch folder.
enum class ExecPermission {
  Allowed,
  Refused,
  AskFirst,  // a question through the UI before each program
};

enum class OperationResult {
  Done,
  Ignored,     // not an operation (an unknown letter)
  Failed,      // counted as a failure
  ExecFailed,  // an "e" that did not start a program (also counted)
};

class OperationRunner {
public:
  // Both folders end in a separator and exist.
  OperationRunner(const FCString& patchFolder, const FCString& installFolder, UpdateUi& ui,
                  Launcher& launcher, ExecPermission exec);

  OperationResult run(const OperationLine& written);

  int failures() const { return failures_; }
  // The folder made by the last "cb", relative to the install folder; empty before any and
  // after a "cb" that made none.
  const FCString& backupFolder() const { return backupFolder_; }
  // The patch folder path of the last "e" operation (for the continue question).
  const FCString& lastProgram() const { return lastProgram_; }

private:
  OperationResult copyLine(const OperationLine& op);
  OperationResult update(const OperationLine& op);
  OperationResult remove(const OperationLine& op);
  OperationResult makeFolder(const OperationLine& op);
  OperationResult createBackupFolder(const OperationLine& op);
  OperationResult copy(const OperationLine& op);
  OperationResult setIniValue(const OperationLine& op);
  OperationResult execute(const OperationLine& op);
  OperationResult rename(const OperationLine& op);

  // base + relative when it stays inside base and the system can use it; otherwise why not.
  struct Joined {
    FCString path;
    const char* refusal = nullptr;  // the log text of the refusal

    explicit operator bool() const { return refusal == nullptr; }
    const FCString& operator*() const { return path; }
    const FCString* operator->() const { return &path; }
  };
  Joined inside(const FCString& base, std::string_view relative);
  // Replaces "%backup%" in every argument by the backup folder; false (op unchanged) when an
  // argument holds it and no folder is behind it.
  bool expandBackup(OperationLine& op);
  // A free name in the install folder: relative as written (with "%1" filled), and joined.
  struct FreeName {
    FCString relative;
    FCString path;
  };
  // The first name of pattern (relative to the install folder) with "%1" as 00000000,
  // 00000001, … that does not exist; a pattern without "%1" whose name exists has none.
  std::optional<FreeName> uniqueName(std::string_view pattern);
  // Moves target to the backup name made from pattern (creating its folder when asked);
  // copies instead of moving when copyInstead is set. nullptr when target is backed up or
  // absent; otherwise the log text of the failure. A backup name inside target is refused
  // before anything changes.
  const char* backUp(const FCString& target, std::string_view pattern, bool createFolder,
                     bool copyInstead);

  // The file operations, each on confined paths; true on success. Each tells the listings
  // what it changed, and a failure records its file and reason for the log.
  bool copyOver(const FCString& source, const FCString& destination);  // replacing each file
  bool moveReplacing(const FCString& source, const FCString& destination);
  bool removeTree(const FCString& path);  // stops at the first failure
  bool createFolders(const FCString& path);
  // The native form of a stored path; empty when it has none.
  static std::string nativeOf(const FCString& path);
  // What an operation left at native path enters the listings (its nearest existing parent
  // when it is gone); an empty path forgets every listing.
  void noteChanged(const std::string& native);

  // Records why a file operation on path failed, from errno (or the system error given).
  void noteFailure(const FCString& path, int error, bool isSystemError = false);

  // Counts a failure and logs why: the reason given, else the file operation's recorded
  // failure, else the plain failure text.
  OperationResult fail(const char* why = nullptr, std::string_view detail = {});
  void log(const FCString& text) { ui_.appendLog(text); }

  FCString patchFolder_;
  FCString installFolder_;
  // The folders this run looked in, kept current with every change it makes, for the case
  // fallback of its paths and for resuming unique-name searches.
  FolderListings listings_;
  UpdateUi& ui_;
  Launcher& launcher_;
  ExecPermission exec_;
  FCString backupFolder_;
  FCString lastProgram_;
  int failures_ = 0;
  // The last failed file operation's file (as the log shows it) and system error; cleared
  // when it is logged.
  std::optional<std::pair<FCString, int>> fileFailure_;
};

}  // namespace patchfiles
