/*
 * Implements the scripted prompter's two answering paths. ask records each question before taking
 * the next scripted int, and askOverwrite counts each query before taking the next scripted copy
 * answer. Each throws once its own queue is empty.
 */
#include "core/testing/scripted_prompter.h"

#include <stdexcept>

namespace yumetsu {

int ScriptedPrompter::ask(const FCString& title, const FCString& text, PromptButtons buttons,
                          PromptKind kind) {
  asked_.push_back({title.str(), text.str(), buttons, kind});
  // The OK-only shortcut applies only when no answers remain, so a scripted entry is still used up
  // first, even for an OK box.
  if (buttons == PromptButtons::Ok && acceptInformation_ && answers_.empty()) return kAnswerOk;
  if (answers_.empty())
    throw std::logic_error("unscripted question: [" + title.str() + "] " + text.str());
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

CopyQueryAnswer ScriptedPrompter::askOverwrite(const FCString& source,
                                               const FCString& destination) {
  ++overwriteQueries_;
  if (overwrites_.empty())
    throw std::logic_error("unscripted copy query: " + source.str() + " -> " + destination.str());
  CopyQueryAnswer answer = overwrites_.front();
  overwrites_.pop_front();
  return answer;
}

}  // namespace yumetsu
