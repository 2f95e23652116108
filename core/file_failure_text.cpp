#include "core/file_failure_text.h"

#include "core/system_error.h"
#include "file_texts.h"

namespace yumetsu {

namespace {

struct ErrorText {
  int code;
  const char* text;
};

// Open: the text after the path in the "FCFile - open" box.
constexpr ErrorText kOpenTexts[] = {
    {kErrorFileNotFound, file_texts::kOpenFileNotFound},
    {kErrorPathNotFound, file_texts::kOpenPathNotFound},
    {kErrorAccessDenied, file_texts::kOpenAccessDenied},
    {kErrorNotReady, file_texts::kNotReady},
    {kErrorGenFailure, file_texts::kGenFailure},
    {kErrorSharingViolation, file_texts::kOpenSharingViolation},
    {kErrorBadNetPath, file_texts::kOpenBadNetwork},
    {kErrorBadNetName, file_texts::kOpenBadNetwork},
    {kErrorNetworkAccessDenied, file_texts::kOpenNetworkAccessDenied},
};

// Read: the text after the path in the "FCFile - read" box.
constexpr ErrorText kReadTexts[] = {
    {kErrorAccessDenied, file_texts::kReadAccessDenied},
    {kErrorNotReady, file_texts::kNotReady},
    {kErrorGenFailure, file_texts::kGenFailure},
    {kErrorSharingViolation, file_texts::kIoSharingViolation},
    {kErrorLockViolation, file_texts::kIoLockViolation},
};

// Write: the text after the path in the "FCFile - write" box.
constexpr ErrorText kWriteTexts[] = {
    {kErrorAccessDenied, file_texts::kWriteAccessDenied},
    {kErrorNotReady, file_texts::kNotReady},
    {kErrorGenFailure, file_texts::kGenFailure},
    {kErrorSharingViolation, file_texts::kIoSharingViolation},
    {kErrorLockViolation, file_texts::kIoLockViolation},
};

// Every step: the failures a user can do something about, which would otherwise show only as
// a number.
constexpr ErrorText kAnyStepTexts[] = {
    {kErrorWriteProtect, file_texts::kWriteProtect},
    {kErrorDiskFull, file_texts::kDiskFull},
    {kErrorFilenameTooLong, file_texts::kNameTooLong},
    {kErrorInvalidName, file_texts::kInvalidName},
};

template <size_t N>
const char* findText(const ErrorText (&table)[N], int code) {
  for (const ErrorText& entry : table)
    if (entry.code == code) return entry.text;
  return nullptr;
}

}  // namespace

const char* fileFailureText(FileStep step, int systemError) {
  const char* text = nullptr;
  switch (step) {
    case FileStep::Open: text = findText(kOpenTexts, systemError); break;
    case FileStep::Read: text = findText(kReadTexts, systemError); break;
    case FileStep::Write: text = findText(kWriteTexts, systemError); break;
  }
  return text ? text : findText(kAnyStepTexts, systemError);
}

FCString describeFileFailure(const FCString& path, int systemError) {
  FCString text(path.view());
  if (const char* reason = fileFailureText(FileStep::Open, systemError))
    text.append(reason);
  else
    text.append(file_texts::kOpenUnknown).appendNumber(systemError);
  return text;
}

}  // namespace yumetsu
