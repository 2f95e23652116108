#pragma once
// The operation lines of an update script (the lines after the "D" line).
//
// Format 100: source ";" destination [";" backup], spaces and tabs skipped after each ";".
// Formats above 100: fields split on ";" and tab, a run of them counting as one: operation,
// then up to three arguments. The operation is chosen by its first letter (either case):
// "u" update, "d" delete, "m" make a folder, "c" + "b" create the backup folder, "c" copy,
// "i" set an INI value, "e" execute, "r" rename; any other letter is ignored.

#include <array>
#include <string>
#include <string_view>

namespace patchfiles {

enum class OperationKind {
  Ignored,
  CopyLine,            // format 100: source; destination[; backup]
  Update,              // u
  Delete,              // d
  MakeFolder,          // m
  CreateBackupFolder,  // cb
  Copy,                // c
  SetIniValue,         // i
  Execute,             // e
  Rename,              // r
};

struct OperationLine {
  OperationKind kind = OperationKind::Ignored;
  std::array<std::string, 3> args;  // a1, a2, a3 (for a copy line: source, destination, backup)
  int argCount = 0;                 // how many fields followed the operation (a copy line: all)
  std::string text;                 // the line as written, for the log

  bool has(int index) const {
    return index < argCount && !args[static_cast<size_t>(index)].empty();
  }
};

// format 100 reads copy lines; a format above 100 reads operations; below 100 nothing.
OperationLine readOperationLine(std::string_view line, int format);

}  // namespace patchfiles
