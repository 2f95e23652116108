#include "core/file_retry_box.h"

#include "core/prompter.h"
#include "core/system_error.h"
#include "file_texts.h"

namespace yumetsu {

namespace {

struct ErrorText {
  int code;
  const char* text;
};

// The text after the path in the "FCFile - open" box.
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

// The text after the path in the "FCFile - read" box.
constexpr ErrorText kReadTexts[] = {
    {kErrorAccessDenied, file_texts::kReadAccessDenied},
    {kErrorNotReady, file_texts::kNotReady},
    {kErrorGenFailure, file_texts::kGenFailure},
    {kErrorSharingViolation, file_texts::kIoSharingViolation},
    {kErrorLockViolation, file_texts::kIoLockViolation},
};

// The text after the path in the "FCFile - write" box.
constexpr ErrorText kWriteTexts[] = {
    {kErrorAccessDenied, file_texts::kWriteAccessDenied},
    {kErrorNotReady, file_texts::kNotReady},
    {kErrorGenFailure, file_texts::kGenFailure},
    {kErrorSharingViolation, file_texts::kIoSharingViolation},
    {kErrorLockViolation, file_texts::kIoLockViolation},
};

template <size_t N>
const char* findText(const ErrorText (&table)[N], int code) {
  for (const ErrorText& entry : table)
    if (entry.code == code) return entry.text;
  return nullptr;
}

}  // namespace

bool askRetryFileStep(Prompter& prompter, FileStep step, const FCString& path, int systemError,
                      int handle) {
  FCString text(path.view());
  const char* title = nullptr;
  const char* known = nullptr;
  switch (step) {
    case FileStep::Open:
      title = "FCFile - open";
      known = findText(kOpenTexts, systemError);
      if (!known) text.append(file_texts::kOpenUnknown).appendNumber(systemError);
      break;
    case FileStep::Read:
      title = "FCFile - read";
      known = findText(kReadTexts, systemError);
      if (!known) {
        text.append(file_texts::kReadUnknown).appendNumber(systemError);
        text.append(file_texts::kReadUnknownHandle).appendNumber(handle);
      }
      break;
    case FileStep::Write:
      title = "FCFile - write";
      known = findText(kWriteTexts, systemError);
      if (!known) text.append(file_texts::kWriteUnknown).appendNumber(systemError);
      break;
  }
  if (known) text.append(known);
  return prompter.ask(title, text, PromptButtons::RetryCancel, PromptKind::Error) == kAnswerRetry;
}

}  // namespace yumetsu
