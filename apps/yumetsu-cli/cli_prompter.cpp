#include "apps/yumetsu-cli/cli_prompter.h"

#include <cstdio>

#include "apps/yumetsu-cli/cli_text.h"
#include "media/markup.h"

namespace {

// Message texts without their "⊆…⊇" codes.
std::string plainUtf8(const FCString& text) {
  return displayUtf8(plainText(parseMarkup(text.view(), messageDelimiters())).view());
}

struct SafeAnswer {
  PromptButtons buttons;
  int answer;
  const char* name;
};

constexpr SafeAnswer kSafeAnswers[] = {
    {PromptButtons::Ok, kAnswerOk, nullptr},
    {PromptButtons::OkCancel, kAnswerCancel, "cancel"},
    {PromptButtons::YesNo, kAnswerNo, "no"},
    {PromptButtons::YesNoCancel, kAnswerCancel, "cancel"},
    {PromptButtons::RetryCancel, kAnswerCancel, "cancel"},
};

}  // namespace

int CliPrompter::ask(const FCString& title, const FCString& text, PromptButtons buttons,
                     PromptKind) {
  ++shown_;
  const SafeAnswer* safe = &kSafeAnswers[0];
  for (const SafeAnswer& s : kSafeAnswers)
    if (s.buttons == buttons) safe = &s;
  std::fprintf(stderr, "%s: [%s] %s\n", prefix_.c_str(), plainUtf8(title).c_str(),
               plainUtf8(text).c_str());
  if (safe->name != nullptr) std::fprintf(stderr, "%s: answered %s\n", prefix_.c_str(), safe->name);
  return safe->answer;
}

CopyQueryAnswer CliPrompter::askOverwrite(const FCString& source, const FCString& destination) {
  std::fprintf(stderr, "%s: %s exists; not overwritten by %s\n", prefix_.c_str(),
               displayUtf8(destination.view()).c_str(), displayUtf8(source.view()).c_str());
  return CopyQueryAnswer{kCopyNeverOverwrite, false, false};
}

void CliPrompter::report(const FCString& text) const {
  std::fprintf(stderr, "%s: %s\n", prefix_.c_str(), plainUtf8(text).c_str());
}
