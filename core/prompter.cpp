/*
 * Keeps the process-wide prompter pointer, which falls back to the silent prompter instead of
 * null, and lets a scope swap it temporarily.
 */
#include "core/prompter.h"

namespace yumetsu {

int safeAnswer(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return kAnswerOk;
    case PromptButtons::YesNo: return kAnswerNo;
    default: return kAnswerCancel;
  }
}

namespace {

SilentPrompter silentPrompter;
Prompter* currentPrompter = &silentPrompter;

}  // namespace

Prompter& defaultPrompter() { return *currentPrompter; }

void setDefaultPrompter(Prompter* prompter) {
  currentPrompter = prompter ? prompter : &silentPrompter;
}

// The current prompter is saved before the swap and restored in the destructor, so nested scopes
// unwind in order.
ScopedDefaultPrompter::ScopedDefaultPrompter(Prompter& prompter) : previous_(&defaultPrompter()) {
  setDefaultPrompter(&prompter);
}

ScopedDefaultPrompter::~ScopedDefaultPrompter() { setDefaultPrompter(previous_); }

}  // namespace yumetsu
