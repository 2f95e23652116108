/*
 * Puts the CLI's Prompter to work. Each question is counted, printed to standard error with its
 * title and text freed of markup, and answered with safeAnswer for its buttons; only an answer
 * other than plain OK is printed. An overwrite query is always declined. report prints one line
 * and is not counted in shown().
 */
#include "apps/yumetsu-cli/cli_prompter.h"

#include <cstdio>

#include "apps/yumetsu-cli/cli_text.h"
#include "media/markup.h"

namespace yumetsu {

namespace {

// Message texts without their "⊆…⊇" codes.
std::string plainUtf8(const FCString& text) {
  // The text is parsed with the message delimiters, only its plain text is kept, and that text is
  // converted for display.
  return displayUtf8(plainText(parseMarkup(text.view(), messageDelimiters())).view());
}

// The word printed for an answer the CLI gives; none for a plain OK.
const char* answerName(int answer) {
  switch (answer) {
    case kAnswerNo: return "no";
    case kAnswerCancel: return "cancel";
    default: return nullptr;
  }
}

}  // namespace

int CliPrompter::ask(const FCString& title, const FCString& text, PromptButtons buttons,
                     PromptKind) {
  // Commands compare shown() with 0 to decide whether a failure still needs its own message.
  ++shown_;
  const int answer = safeAnswer(buttons);
  std::fprintf(stderr, "%s: [%s] %s\n", prefix_.c_str(), plainUtf8(title).c_str(),
               plainUtf8(text).c_str());
  if (const char* name = answerName(answer))
    std::fprintf(stderr, "%s: answered %s\n", prefix_.c_str(), name);
  return answer;
}

CopyQueryAnswer CliPrompter::askOverwrite(const FCString& source, const FCString& destination) {
  std::fprintf(stderr, "%s: %s exists; not overwritten by %s\n", prefix_.c_str(),
               displayUtf8(destination.view()).c_str(), displayUtf8(source.view()).c_str());
  // The copy is declined and never overwrites, whatever the files.
  return CopyQueryAnswer{kCopyNeverOverwrite, false, false};
}

void CliPrompter::report(const FCString& text) const {
  std::fprintf(stderr, "%s: %s\n", prefix_.c_str(), plainUtf8(text).c_str());
}

}  // namespace yumetsu
