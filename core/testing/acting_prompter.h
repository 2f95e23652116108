#pragma once
// A Prompter for tests whose answers come from a function: the test can act between a box and
// its answer (make the missing file appear, release a lock) and then answer Retry. Every
// question is recorded as ScriptedPrompter records it.

#include <functional>
#include <stdexcept>
#include <vector>

#include "core/testing/scripted_prompter.h"

namespace yumetsu {

class ActingPrompter final : public Prompter {
public:
  // Called with the number of the question (0 for the first) and the question itself.
  using Action = std::function<int(int index, const PromptRecord& question)>;

  explicit ActingPrompter(Action action) : action_(std::move(action)) {}

  int ask(const FCString& title, const FCString& text, PromptButtons buttons,
          PromptKind kind) override {
    asked_.push_back({title.str(), text.str(), buttons, kind});
    return action_(static_cast<int>(asked_.size()) - 1, asked_.back());
  }
  CopyQueryAnswer askOverwrite(const FCString& source, const FCString& destination) override {
    throw std::logic_error("unexpected copy query: " + source.str() + " -> " + destination.str());
  }

  const std::vector<PromptRecord>& asked() const { return asked_; }

private:
  Action action_;
  std::vector<PromptRecord> asked_;
};

}  // namespace yumetsu
