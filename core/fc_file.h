#pragma once
// FCFile: an open file with the framework's interactive retry on errors. A failure to open,
// read or write shows the path and the error's text through the Prompter with Retry and
// Cancel; Retry repeats the call, Cancel throws CannotOpenException / CannotReadException /
// CannotWriteException. A short read is not a failure.
//
// Paths are CP932 text in Windows form ("game\rld\s1.rld") or native form; the path layer
// turns them into native paths. System errors are reported as Windows error codes
// (core/system_error.h) so that every table of texts keyed by them holds on Linux.

#include <cstdint>

#include "core/fc_string.h"

namespace yumetsu {

class Prompter;

// Creation modes, with the values the project's callers use.
enum class FileCreation : int {
  CreateNew = 1,         // fails when the file exists
  CreateAlways = 2,      // creates or truncates
  OpenExisting = 3,      // fails when missing
  OpenAlways = 4,        // opens or creates
  TruncateExisting = 5,  // fails when missing
};

enum FileAccess : uint32_t { kFileRead = 0x80000000u, kFileWrite = 0x40000000u };
// Sharing allowed to others while open. On Linux enforced among the programs of this system
// with advisory locks: no write sharing takes an exclusive lock, read sharing a shared one.
enum FileShare : uint32_t { kShareNone = 0, kShareRead = 1, kShareWrite = 2, kShareDelete = 4 };

// Calendar fields of a file time.
struct FileTimeFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

enum class FileTimeKind { Creation, LastAccess, LastWrite };

class FCFile {
public:
  FCFile();
  explicit FCFile(Prompter& prompter);  // errors are shown through this prompter
  ~FCFile();                            // closes
  FCFile(const FCFile&) = delete;
  FCFile& operator=(const FCFile&) = delete;

  // 0 when open. Quiet: returns the system error code and shows nothing. Otherwise the retry
  // box; Cancel throws CannotOpenException with the path.
  int open(const FCString& path, FileCreation creation, uint32_t access = kFileRead,
           uint32_t share = kShareRead, uint32_t attributes = 0, bool quiet = false);
  bool isOpen() const;
  void close();  // the path becomes empty

  uint32_t read(void* buffer, uint32_t count);         // bytes read; 0 when closed
  uint32_t write(const void* buffer, uint32_t count);  // bytes written; 0 when closed
  int64_t size() const;                                // -1 when closed
  int64_t position() const;
  void seek(int64_t offset);  // from the start
  // Bytes from the position to the end; readers bound every count by this.
  int64_t remaining() const;
  // The time of the open file in local time (UTC when asked); false when closed. Where the
  // file system keeps no creation time, Creation gives the last write time.
  bool fileTime(FileTimeKind kind, FileTimeFields& out, bool utc = false) const;
  // The bytes written so far reach the disk (fsync); false when closed or on failure. Saves
  // flush before renaming their temporary file over the old one.
  bool flush();

  const FCString& path() const { return path_; }
  int nativeHandle() const { return fd_; }

private:
  Prompter& prompter() const;
  // One attempt at opening; 0 or a SystemError code.
  int tryOpen(const FCString& path, FileCreation creation, uint32_t access, uint32_t share,
              uint32_t attributes);

  Prompter* prompter_;
  int fd_ = -1;
  FCString path_;
};

}  // namespace yumetsu
