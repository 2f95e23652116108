/*
 * Builds the retry question for a failed open, read or write. The text is the path followed by the
 * step's own reason from fileFailureText, or, when there is none, an unknown-error line with the
 * code. The prompter shows it as an error with Retry and Cancel.
 */
#include "core/file_retry_box.h"

#include "core/prompter.h"
#include "file_texts.h"

namespace yumetsu {

bool askRetryFileStep(Prompter& prompter, FileStep step, const FCString& path, int systemError,
                      int handle) {
  FCString text(path.view());
  const char* title = nullptr;
  const char* known = fileFailureText(step, systemError);
  switch (step) {
    case FileStep::Open:
      title = "FCFile - open";
      if (!known) text.append(file_texts::kOpenUnknown).appendNumber(systemError);
      break;
    case FileStep::Read:
      title = "FCFile - read";
      if (!known) {
        text.append(file_texts::kReadUnknown).appendNumber(systemError);
        // Only the read step also names the handle, after the code.
        text.append(file_texts::kReadUnknownHandle).appendNumber(handle);
      }
      break;
    case FileStep::Write:
      title = "FCFile - write";
      if (!known) text.append(file_texts::kWriteUnknown).appendNumber(systemError);
      break;
  }
  if (known) text.append(known);
  return prompter.ask(title, text, PromptButtons::RetryCancel, PromptKind::Error) == kAnswerRetry;
}

}  // namespace yumetsu
