#include "core/prompter.h"

namespace {

// Shows nothing and gives the safe answer to every question.
class SilentPrompter final : public Prompter {
public:
  int ask(const FCString&, const FCString&, PromptButtons buttons, PromptKind) override {
    switch (buttons) {
      case PromptButtons::Ok: return kAnswerOk;
      case PromptButtons::YesNo: return kAnswerNo;
      default: return kAnswerCancel;
    }
  }
  CopyQueryAnswer askOverwrite(const FCString&, const FCString&) override {
    return {kCopyNeverOverwrite, false, false};
  }
};

SilentPrompter silentPrompter;
Prompter* currentPrompter = &silentPrompter;

}  // namespace

Prompter& defaultPrompter() { return *currentPrompter; }

void setDefaultPrompter(Prompter* prompter) {
  currentPrompter = prompter ? prompter : &silentPrompter;
}

ScopedDefaultPrompter::ScopedDefaultPrompter(Prompter& prompter) : previous_(&defaultPrompter()) {
  setDefaultPrompter(&prompter);
}

ScopedDefaultPrompter::~ScopedDefaultPrompter() { setDefaultPrompter(previous_); }
