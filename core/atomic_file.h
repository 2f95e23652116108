#pragma once
// Replacing a whole file so that it is never seen half written: the one way this system
// replaces a file. The new bytes go to a temporary file in the final file's folder, reach the
// disk, take the old file's permissions, and only then are renamed over it; the folder is
// flushed too, so the rename itself survives a crash. Whatever fails before the rename, the old
// file stays as it was and the temporary file is removed.
//
// Temporary names are ".~" + eight hex digits (a hash of the final file's name) + "." + a small
// slot number, so they stay short whatever the final name's length. A writer holds a lock on its
// temporary file (an open-file-description lock, which the file layer's sharing locks never
// meet) until it is renamed; a process that dies loses its locks. So a temporary of the
// target's naming that no one holds locked is a leftover of a killed save, whatever its size:
// every writer removes those of its target before it starts, and never touches a locked one
// or a name of any other form. On a file system without such locks nothing is removed.
//
// Failures are reported the file layer's way: false, with errno telling why.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace yumetsu {

// Flushed waits until the bytes and the rename are on the disk. FolderFlushedByCaller waits for
// the bytes only: a caller that renames many files into one folder flushes it once, after the
// last (flushFolder), instead of once per file. Scratch skips both flushes: for files of the
// running program alone (undo snapshots), which a crash makes worthless anyway.
enum class FileDurability { Flushed, FolderFlushedByCaller, Scratch };

// A symbolic link at the final path: Follow replaces the file it leads to and keeps the link;
// Replace puts the new file in the link's place (a copy inside a walked tree never writes
// through a link).
enum class FinalLink { Follow, Replace };

struct AtomicWriteOptions {
  FileDurability durability = FileDurability::Flushed;
  FinalLink finalLink = FinalLink::Follow;
  // The permissions of the new file; by default the replaced file's, or a new file's (0666
  // less the umask) when there is none.
  std::optional<mode_t> mode;
};

// Streams a new content into a file that replaces nativePath on commit(); a 400 MB project is
// never held in memory whole. Not committed, the temporary file is removed when the writer dies.
class AtomicFileWriter {
public:
  explicit AtomicFileWriter(std::string nativePath, AtomicWriteOptions options = {});
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Follows the final link (as the options say), removes the target's stale temporaries and
  // creates this writer's temporary file.
  [[nodiscard]] bool open();
  // Appends bytes; the count stored, fewer than bytes.size() only on failure (ENOSPC when the
  // device takes nothing more). A retry goes on with the bytes not stored.
  [[nodiscard]] size_t writeSome(std::string_view bytes);
  [[nodiscard]] bool write(std::string_view bytes) { return writeSome(bytes) == bytes.size(); }
  // The new file's access and modification times (a copy keeps its source's).
  [[nodiscard]] bool setTimes(const struct timespec& accessed, const struct timespec& modified);
  // Sets the permissions and waits until the bytes are on the disk (unless Scratch), without
  // renaming yet: writers that each wait for the disk here wait side by side, and commit() then
  // only renames. After a failure the temporary file is gone.
  [[nodiscard]] bool flush();
  // Flushes as flush() does (when nothing was flushed since the last write), renames the
  // temporary file over the final path, then flushes the folder (Flushed; its failure no longer
  // matters: the file is replaced). After a failure the old file is untouched and the temporary
  // file gone.
  [[nodiscard]] bool commit();

  // The file commit() replaces: the given path, or where its links lead. Set by open().
  const std::string& finalPath() const { return finalPath_; }
  // The temporary file's path open() made (or last tried, when it failed); empty before.
  const std::string& temporaryPath() const { return temporaryPath_; }

private:
  void discard();

  std::string nativePath_;
  AtomicWriteOptions options_;
  std::string finalPath_;
  std::string temporaryPath_;
  int fd_ = -1;
  bool flushed_ = false;  // flush() done and nothing written since
};

// Replaces (or creates) the file at nativePath with bytes in one go.
[[nodiscard]] bool replaceFileAtomically(const std::string& nativePath, std::string_view bytes,
                                         AtomicWriteOptions options = {});

// Waits until the entries of folder (a native path) are on the disk: after files were renamed
// into it with FolderFlushedByCaller. False with errno when it cannot be flushed.
[[nodiscard]] bool flushFolder(const std::string& folder);

// Puts a symbolic link holding linkText in place of the entry at nativePath (a link there is
// replaced, never followed), through a temporary name of the same form.
[[nodiscard]] bool replaceWithLink(const std::string& nativePath, const std::string& linkText);

}  // namespace yumetsu
