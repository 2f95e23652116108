#include "scenario/rld_write_batch.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "core/atomic_file.h"
#include "core/diagnostic.h"
#include "core/file_failure_text.h"
#include "core/system_error.h"

namespace yumetsu {

namespace {

// Writers waiting for the disk at once; the work is mostly waiting, not computing.
constexpr unsigned kWriterThreads = 4;
// Files queued and not yet written, beyond which add() waits (a bound on the memory held).
constexpr size_t kMostQueued = 32;

}  // namespace

struct RldWriteBatch::File {
  RldFolder::Target target;
  std::string bytes;
  std::unique_ptr<AtomicFileWriter> writer;
  bool written = false;  // on disk beside the old file (or failed: writer is then null)
  int error = kErrorNone;  // why it failed (a SystemError code), when it did
  bool settled = false;
  bool replaced = false;
};

RldWriteBatch::RldWriteBatch(RldFolder& folder) : folder_(folder) {
  for (unsigned i = 0; i < kWriterThreads; ++i) threads_.emplace_back([this] { writeFiles(); });
}

RldWriteBatch::~RldWriteBatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    givenUp_ = true;
  }
  changed_.notify_all();
  threads_.clear();  // joins; the writers of files not replaced remove their temporaries
  folder_.settle();
}

size_t RldWriteBatch::add(const FCString& name, std::string bytes) {
  auto file = std::make_unique<File>();
  file->target = folder_.reserve(name);
  file->bytes = std::move(bytes);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return files_.size() - nextToReplace_ < kMostQueued; });
  files_.push_back(std::move(file));
  changed_.notify_all();
  return files_.size() - 1;
}

void RldWriteBatch::writeFiles() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || nextToWrite_ < files_.size(); });
    if (stopping_) return;
    File& file = *files_[nextToWrite_++];
    const bool wanted = !givenUp_;
    lock.unlock();
    if (wanted) {
      AtomicWriteOptions options;
      options.durability = FileDurability::FolderFlushedByCaller;
      auto writer = std::make_unique<AtomicFileWriter>(file.target.nativePath, options);
      if (writer->open() && writer->write(file.bytes) && writer->flush())
        file.writer = std::move(writer);
      else
        file.error = systemErrorForPath(errno, file.target.nativePath);
    }
    lock.lock();
    file.written = true;
    replaceInOrder(lock);
  }
}

// Renames the written files into place in order, one thread at a time; a thread that finds
// another doing it leaves its file to that one, which looks again before it stops.
void RldWriteBatch::replaceInOrder(std::unique_lock<std::mutex>& lock) {
  if (replacing_) return;
  replacing_ = true;
  while (nextToReplace_ < files_.size() && files_[nextToReplace_]->written) {
    File& file = *files_[nextToReplace_];
    const bool wanted = !givenUp_ && file.writer != nullptr;
    lock.unlock();
    const bool replaced = wanted && file.writer->commit();
    if (wanted && !replaced) file.error = systemErrorForPath(errno, file.target.nativePath);
    file.writer.reset();  // removes the temporary file of a file not replaced
    std::string().swap(file.bytes);
    lock.lock();
    file.replaced = replaced;
    file.settled = true;
    ++nextToReplace_;
    changed_.notify_all();
  }
  replacing_ = false;
}

bool RldWriteBatch::settled(size_t index) {
  std::lock_guard lock(mutex_);
  return index < files_.size() && files_[index]->settled;
}

FCString RldWriteBatch::wait(size_t index) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return files_[index]->settled; });
  const File& file = *files_[index];
  if (!file.replaced)
    throw CannotWriteException(file.error == kErrorNone
                                   ? FCString(file.target.shownPath)  // the batch was given up
                                   : describeFileFailure(file.target.shownPath, file.error));
  return file.target.storedPath;
}

void RldWriteBatch::finish() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return nextToReplace_ == files_.size(); });
  }
  folder_.settle();
  (void)flushFolder(folder_.nativeFolder());
}

}  // namespace yumetsu
