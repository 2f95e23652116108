#pragma once
// System errors as Windows error codes. The framework's tables of texts (open, read, write and
// remove failures) are keyed by these codes, so every failure of the POSIX calls below them is
// translated once, here, through one table.

#include <string_view>

namespace yumetsu {

// The Windows error codes the framework's texts are keyed by.
enum SystemError : int {
  kErrorNone = 0,
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorTooManyOpenFiles = 4,
  kErrorAccessDenied = 5,
  kErrorInvalidHandle = 6,
  kErrorNotEnoughMemory = 8,
  kErrorNotSameDevice = 17,
  kErrorWriteProtect = 19,
  kErrorNotReady = 21,
  kErrorGenFailure = 31,
  kErrorSharingViolation = 32,
  kErrorLockViolation = 33,
  kErrorNotSupported = 50,
  kErrorBadNetPath = 53,
  kErrorNetNameDeleted = 64,
  kErrorBadNetName = 67,
  kErrorFileExists = 80,
  kErrorInvalidParameter = 87,
  kErrorBrokenPipe = 109,
  kErrorDiskFull = 112,
  kErrorInvalidName = 123,
  kErrorDirNotEmpty = 145,
  kErrorAlreadyExists = 183,
  kErrorFilenameTooLong = 206,
  kErrorFileTooLarge = 223,
  kErrorOperationAborted = 995,
  kErrorNoUnicodeTranslation = 1113,
  kErrorCantResolveFilename = 1921,
  kErrorNetworkAccessDenied = 2118,
};

// An errno value the table does not know becomes kErrnoFallbackBase | errno: bit 29 marks an
// application-defined code on Windows, so it never collides with a real one and the "unknown
// error" texts still show which errno it was.
inline constexpr int kErrnoFallbackBase = 0x20000000;

// The Windows code of an errno value. ENOENT gives kErrorFileNotFound; use
// systemErrorForPath where the path is known. 0 gives 0.
[[nodiscard]] int systemErrorFromErrno(int err);

// As systemErrorFromErrno, and ENOENT gives kErrorPathNotFound when the parent folder of the
// native path is missing (or is not a folder), kErrorFileNotFound otherwise.
[[nodiscard]] int systemErrorForPath(int err, std::string_view nativePath);

}  // namespace yumetsu
