#pragma once
// The CLI's answer to the Prompter port: every box is printed to standard error in UTF-8 (its
// colour and style markup left out) and answered with the safe answer, which is printed too:
// OK for a plain message, No for yes/no, Cancel where Cancel is offered, never overwrite.
// A headless run never blocks on a question.

#include <string>

#include "core/prompter.h"

namespace yumetsu {

class CliPrompter final : public Prompter {
public:
  // prefix opens every printed line, e.g. "yumetsu-cli dump".
  explicit CliPrompter(std::string prefix) : prefix_(std::move(prefix)) {}

  int ask(const FCString& title, const FCString& text, PromptButtons buttons,
          PromptKind kind) override;
  CopyQueryAnswer askOverwrite(const FCString& source, const FCString& destination) override;

  // Prints a message of the system (CP932) to standard error: "prefix: text".
  void report(const FCString& text) const;
  // How many boxes were shown.
  int shown() const { return shown_; }

private:
  std::string prefix_;
  int shown_ = 0;
};

}  // namespace yumetsu
