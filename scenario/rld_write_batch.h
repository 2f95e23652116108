#pragma once
// RldWriteBatch: the files of many scenes written into game\rld\ at once. Each file is written
// whole beside its old one and waits for the disk on one of a few writer threads, side by side
// with the others; the files then replace their old ones strictly in the order they were
// added, and the folder is flushed once at the end. A file that cannot be written or replaced
// is left as it was (its temporary file removed) and the others are still written: one
// scene's failure never costs the others their files.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scenario/rld_folder.h"

namespace yumetsu {

class AtomicFileWriter;

class RldWriteBatch {
public:
  // folder must have opened Ready; it is used by the calling thread only.
  explicit RldWriteBatch(RldFolder& folder);
  // Gives up the files not replaced yet (finish() was not reached) and stops the threads.
  ~RldWriteBatch();
  RldWriteBatch(const RldWriteBatch&) = delete;
  RldWriteBatch& operator=(const RldWriteBatch&) = delete;

  // Queues bytes as the file name + ".rld" and returns its number (0, 1, … in order). Waits
  // while many files are queued. A name that cannot be a file name throws CannotWriteException
  // (nothing is queued).
  size_t add(const FCString& name, std::string bytes);
  // Whether file number index has replaced its old one, or failed. Does not wait.
  [[nodiscard]] bool settled(size_t index);
  // Waits until file number index is settled. Returns its stored path (as RldFolder::write
  // does); throws CannotWriteException naming it and the reason (describeFileFailure) when it
  // failed.
  FCString wait(size_t index);
  // Waits for every file, then flushes the folder.
  void finish();

private:
  struct File;
  void writeFiles();
  void replaceInOrder(std::unique_lock<std::mutex>& lock);

  RldFolder& folder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<File>> files_;  // every file added, by number
  size_t nextToWrite_ = 0;                    // the first file no thread has taken
  size_t nextToReplace_ = 0;                  // the first file not yet settled
  bool replacing_ = false;                    // a thread is renaming files into place
  bool givenUp_ = false;  // the batch is being destroyed: nothing more is renamed into place
  bool stopping_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace yumetsu
