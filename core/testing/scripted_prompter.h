#pragma once
// A Prompter for tests: answers from a script, in order, and records every question. A
// question beyond the script throws std::logic_error naming it, so an unexpected box fails the
// test instead of being answered silently.

#include <deque>
#include <string>
#include <vector>

#include "core/prompter.h"

namespace yumetsu {

struct PromptRecord {
  std::string title;  // CP932
  std::string text;   // CP932
  PromptButtons buttons = PromptButtons::Ok;
  PromptKind kind = PromptKind::Information;
};

class ScriptedPrompter final : public Prompter {
public:
  ScriptedPrompter() = default;
  ScriptedPrompter(std::initializer_list<int> answers) : answers_(answers) {}
  void script(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }
  void scriptOverwrite(CopyQueryAnswer answer) { overwrites_.push_back(answer); }
  // Boxes with only an OK button are answered OK without a script entry when this is set.
  void acceptInformation(bool accept) { acceptInformation_ = accept; }

  int ask(const FCString& title, const FCString& text, PromptButtons buttons,
          PromptKind kind) override;
  CopyQueryAnswer askOverwrite(const FCString& source, const FCString& destination) override;

  const std::vector<PromptRecord>& asked() const { return asked_; }
  int overwriteQueries() const { return overwriteQueries_; }
  bool scriptUsedUp() const { return answers_.empty() && overwrites_.empty(); }

private:
  std::deque<int> answers_;
  std::deque<CopyQueryAnswer> overwrites_;
  std::vector<PromptRecord> asked_;
  int overwriteQueries_ = 0;
  bool acceptInformation_ = false;
};

}  // namespace yumetsu
