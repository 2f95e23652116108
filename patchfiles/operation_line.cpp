/*
 * Turns one operation line of an update script into an OperationLine, choosing the parser by the
 * script's format number. Format 100 reads a copy line of up to three ";"-separated fields, a
 * higher format reads an operation word and up to three arguments, and a lower one yields an
 * ignored line. Every result keeps the line as written in text for the log.
 */
#include "patchfiles/operation_line.h"

#include <vector>

namespace patchfiles {
namespace {

// Lowercases ASCII letters only; every other byte, including those of double-byte characters,
// passes unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// ";" and tab are never the trail byte of a double-byte character, so byte scans are exact.
OperationLine readCopyLine(std::string_view line) {
  OperationLine op;
  op.kind = OperationKind::CopyLine;
  op.text = std::string(line);
  size_t pos = 0;
  while (op.argCount < 3) {
    // Blanks are skipped only after a ";", so the first field keeps its leading blanks; for "a; b"
    // the fields are "a" and "b".
    if (op.argCount > 0) {
      size_t start = line.find_first_not_of(" \t", pos);
      pos = start == std::string_view::npos ? line.size() : start;
    }
    size_t end = line.find(';', pos);
    std::string_view field =
        line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // At most three fields are read: "a;b;c;d" gives a, b and c, and d is dropped. A trailing ";"
    // as in "a;" adds an empty second field, which has() then reports as absent.
    op.args[static_cast<size_t>(op.argCount++)] = std::string(field);
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return op;
}

OperationKind kindOf(std::string_view word) {
  // front() never sees an empty word, because readOperation only passes fields with at least one
  // byte.
  switch (lower(word.front())) {
    case 'u': return OperationKind::Update;
    case 'd': return OperationKind::Delete;
    case 'm': return OperationKind::MakeFolder;
    case 'c':
      return word.size() > 1 && lower(word[1]) == 'b' ? OperationKind::CreateBackupFolder
                                                      : OperationKind::Copy;
    case 'i': return OperationKind::SetIniValue;
    case 'e': return OperationKind::Execute;
    case 'r': return OperationKind::Rename;
    default: return OperationKind::Ignored;
  }
}

OperationLine readOperation(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  // A run of separators counts as one, so "u;;a" gives u and a, and no empty field can be written;
  // anything after the fourth field is dropped.
  while (fields.size() < 4) {
    size_t start = line.find_first_not_of(";\t", pos);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(";\t", start);
    fields.push_back(
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    pos = end;
  }
  OperationLine op;
  op.text = std::string(line);
  // An empty line, or one of separators only, stays Ignored with argCount 0.
  if (fields.empty()) return op;
  op.kind = kindOf(fields.front());
  for (size_t i = 1; i < fields.size(); ++i) op.args[i - 1] = std::string(fields[i]);
  op.argCount = static_cast<int>(fields.size()) - 1;
  return op;
}

}  // namespace

OperationLine readOperationLine(std::string_view line, int format) {
  if (format == 100) return readCopyLine(line);
  if (format > 100) return readOperation(line);
  OperationLine ignored;
  ignored.text = std::string(line);
  return ignored;
}

}  // namespace patchfiles
