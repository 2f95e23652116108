#include "core/system_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace yumetsu {

namespace {

struct ErrnoMapping {
  int err;
  int code;
};

// errno → Windows code. Where POSIX and Windows disagree on what a failure means, the code is
// the one Windows gives for the same situation (opening a folder as a file is "access denied";
// a lock held by another open is a sharing violation).
constexpr ErrnoMapping kErrnoTable[] = {
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {EROFS, kErrorWriteProtect},
    {EBADF, kErrorInvalidHandle},
    {ENOMEM, kErrorNotEnoughMemory},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {EXDEV, kErrorNotSameDevice},
    {ENXIO, kErrorNotReady},
    {ENODEV, kErrorNotReady},
    {ENOMEDIUM, kErrorNotReady},
    {EIO, kErrorGenFailure},
    {EWOULDBLOCK, kErrorSharingViolation},
    {ETXTBSY, kErrorSharingViolation},
    {EBUSY, kErrorSharingViolation},
    {EDEADLK, kErrorLockViolation},
    {ENOLCK, kErrorLockViolation},
    {ENOTSUP, kErrorNotSupported},
    {ENETDOWN, kErrorBadNetPath},
    {ENETUNREACH, kErrorBadNetPath},
    {EHOSTDOWN, kErrorBadNetPath},
    {EHOSTUNREACH, kErrorBadNetPath},
    {ESTALE, kErrorNetNameDeleted},
    {EEXIST, kErrorFileExists},
    {EINVAL, kErrorInvalidParameter},
    {EPIPE, kErrorBrokenPipe},
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {ENOTEMPTY, kErrorDirNotEmpty},
    {ENAMETOOLONG, kErrorFilenameTooLong},
    {EFBIG, kErrorFileTooLarge},
    {ECANCELED, kErrorOperationAborted},
    {EILSEQ, kErrorNoUnicodeTranslation},
    {ELOOP, kErrorCantResolveFilename},
};

bool parentIsFolder(std::string_view nativePath) {
  std::string path(nativePath);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return true;  // relative to the current folder
  std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st {};
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int systemErrorFromErrno(int err) {
  if (err == 0) return kErrorNone;
  for (const ErrnoMapping& m : kErrnoTable)
    if (m.err == err) return m.code;
  return kErrnoFallbackBase | err;
}

int systemErrorForPath(int err, std::string_view nativePath) {
  if (err == ENOENT && !parentIsFolder(nativePath)) return kErrorPathNotFound;
  return systemErrorFromErrno(err);
}

}  // namespace yumetsu
