/*
 * Checks and prepares the editor data folder with POSIX calls: stat for the folder, open to test
 * writing the settings file and creating a probe file, and unlink to remove the probe. Only
 * access-refusal error codes mark the folder protected. prepareDataFolder creates a missing folder
 * first and shows the protected-folder message when the check does not come out writable.
 */
#include "editor/model/data_folder_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/message_catalog.h"
#include "core/prompter.h"
#include "shell_texts.h"

namespace yumetsu {

namespace {

constexpr int kProtectedFolderMessage = 65;

// Any other errno, such as ENOSPC, lets mayOpenForWriting report true.
bool accessRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool isFolder(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a folder counts as a folder, while exists uses lstat, so a
  // dangling link counts as present.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Opens path for writing (creating it when create is set) and closes it again; false only
// when access was refused.
bool mayOpenForWriting(const std::string& path, bool create) {
  // O_NOFOLLOW keeps the probe from being created through a link, and O_NONBLOCK keeps open from
  // waiting on a FIFO. Without O_TRUNC, an existing file's content is untouched.
  const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT | O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return !accessRefused(errno);
}

}  // namespace

DataFolderState checkDataFolderWrite(const std::string& folder, std::string_view fileName) {
  if (!isFolder(folder)) return DataFolderState::Missing;
  const std::string file = folder + "/" + std::string(fileName);
  if (exists(file) && !mayOpenForWriting(file, false)) return DataFolderState::Protected;
  const std::string probe = folder + "/" + std::string(kWriteProbeName);
  const bool writable = mayOpenForWriting(probe, true);
  // Removed whether or not the open succeeded, which also clears a probe left by an earlier run.
  if (exists(probe)) ::unlink(probe.c_str());
  return writable ? DataFolderState::Writable : DataFolderState::Protected;
}

bool prepareDataFolder(const std::string& folder, std::string_view fileName, Prompter& prompter) {
  if (!isFolder(folder)) {
    std::error_code error;
    // Rights are narrowed only when this call created the folder; errors are ignored because the
    // write check below decides.
    if (std::filesystem::create_directories(folder, error))
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
  }
  if (checkDataFolderWrite(folder, fileName) == DataFolderState::Writable) return true;
  showMessageWithTitle(kProtectedFolderMessage, FCString(shell_texts::kUacManagerTitle), 0,
                       prompter);
  return false;
}

}  // namespace yumetsu
