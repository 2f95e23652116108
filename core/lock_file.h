#pragma once
// LockFile: a small file beside a document that says who has the document open (process id and
// host) and is held, with an open-file-description lock, for as long as its holder keeps it.
// Only a live holder keeps the lock: when its process ends, however it ends, the system lets go
// of the lock, and the next taker takes the file over (TakenOver) and names the one who left it.
// The file is removed on release.

#include <string>

namespace yumetsu {

class LockFile {
public:
  // Who a lock file names.
  struct Holder {
    long processId = 0;
    std::string host;
    // "process id@host", or "" when the file named nobody.
    std::string describe() const;
  };

  enum class Outcome {
    Taken,       // the file was free: this object holds it now
    TakenOver,   // the file named a holder that is gone (previousHolder): this object holds it
    Held,        // a live holder has it (previousHolder names it): nothing was changed
    Unavailable  // the file cannot be made or locked here (a read-only folder, …): not held
  };

  LockFile() = default;
  ~LockFile() { release(); }
  LockFile(LockFile&& other) noexcept;
  LockFile& operator=(LockFile&& other) noexcept;
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Takes the lock file at nativePath, writing this process's id and host into it. A lock held
  // already is released first (also when nativePath is the same file: a second object of this
  // process holding it counts as a live holder).
  Outcome take(const std::string& nativePath);
  // Removes the file and lets go of the lock; nothing when none is held.
  void release();

  bool held() const { return descriptor_ >= 0; }
  const std::string& path() const { return path_; }
  // After TakenOver and Held: who the file named.
  const Holder& previousHolder() const { return previous_; }

  // This process as a holder.
  static Holder self();

private:
  int descriptor_ = -1;
  std::string path_;
  Holder previous_;
};

}  // namespace yumetsu
