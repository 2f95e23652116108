/*
 * Drives an AtomicFileWriter and turns each failure into the user's retry question. The
 * constructor converts the stored path, opens the temporary file, and loops until it opens or the
 * user cancels. write keeps calling writeSome and asks again after each short write. commit is a
 * single try and has no question.
 */
#include "core/prompted_file_writer.h"

#include <cerrno>

#include "core/diagnostic.h"
#include "core/file_retry_box.h"
#include "core/native_path.h"
#include "core/system_error.h"

namespace yumetsu {

PromptedFileWriter::PromptedFileWriter(const FCString& path, Prompter& prompter,
                                       AtomicWriteOptions options)
    : path_(path), prompter_(prompter) {
  // Each retry converts the path again and builds a fresh writer, so a folder created meanwhile is
  // picked up.
  while (true) {
    const NativePath target = toNativePath(path_);
    int error = target.error;
    if (target) {
      writer_.emplace(target.path, options);
      if (writer_->open()) return;
      // errno is reported against the temporary file if one was named; systemErrorForPath
      // separates a missing folder from a missing file.
      const std::string& tried =
          writer_->temporaryPath().empty() ? target.path : writer_->temporaryPath();
      error = systemErrorForPath(errno, tried);
    }
    if (!askRetryFileStep(prompter_, FileStep::Open, shownTemporaryPath(), error))
      throw CannotOpenException(shownTemporaryPath());
  }
}

void PromptedFileWriter::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // Dropping the bytes already written means a Retry resumes with the rest.
    bytes.remove_prefix(writer_->writeSome(bytes));
    if (bytes.empty()) return;
    if (!askRetryFileStep(prompter_, FileStep::Write, shownTemporaryPath(),
                          systemErrorFromErrno(errno)))
      throw CannotWriteException(shownTemporaryPath());
  }
}

void PromptedFileWriter::commit() {
  if (!writer_->commit()) throw CannotWriteException(path_);
}

FCString PromptedFileWriter::shownTemporaryPath() const {
  // Falls back to the stored path when there is no temporary file or it has no CP932 form.
  if (writer_ && !writer_->temporaryPath().empty())
    if (std::optional<FCString> shown = fromNativePath(writer_->temporaryPath())) return *shown;
  return path_;
}

}  // namespace yumetsu
