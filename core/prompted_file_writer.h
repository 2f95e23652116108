#pragma once
// PromptedFileWriter: an AtomicFileWriter for a save the user asked for, whose failures reach
// the user the file layer's way. A temporary file that cannot be made or written shows the
// retry question (core/file_retry_box.h) with its path: Retry tries again (a write goes on
// with the bytes not yet stored), Cancel throws CannotOpenException / CannotWriteException.
// A failed commit throws CannotWriteException with the saved path. Whatever fails, the old
// file stays as it was and the temporary file is removed.

#include <optional>
#include <string_view>

#include "core/atomic_file.h"
#include "core/fc_string.h"

namespace yumetsu {

class Prompter;

class PromptedFileWriter {
public:
  // Opens the temporary file for path (a stored path), asking until it is made or cancelled.
  PromptedFileWriter(const FCString& path, Prompter& prompter, AtomicWriteOptions options = {});
  PromptedFileWriter(const PromptedFileWriter&) = delete;
  PromptedFileWriter& operator=(const PromptedFileWriter&) = delete;

  // Appends all of bytes, asking after each failure.
  void write(std::string_view bytes);
  // Replaces the file at path with what was written.
  void commit();

private:
  // The temporary file's path as the questions show it (path itself while there is none).
  FCString shownTemporaryPath() const;

  FCString path_;
  Prompter& prompter_;
  std::optional<AtomicFileWriter> writer_;
};

}  // namespace yumetsu
