#pragma once
// Prompter: the port through which core operations show messages and ask questions. The
// editor answers with dialogs, the CLI by its policy, tests with a script. Texts are CP932.

#include "core/fc_string.h"

namespace yumetsu {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

// Answers as the message boxes give them.
enum PromptAnswer : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerRetry = 4,
  kAnswerYes = 6,
  kAnswerNo = 7,
};

enum class PromptKind { Information, Warning, Error, Question };

// The overwrite rules the copy query offers (bits of the copy options).
enum CopyOverwriteRule : unsigned {
  kCopyAsk = 0x00800000,
  kCopyAlwaysOverwrite = 0x00040000,
  kCopyOverwriteIfNewer = 0x00010000,
  kCopyNeverOverwrite = 0x00020000,
};

struct CopyQueryAnswer {
  unsigned rule = kCopyNeverOverwrite;  // one of the three overwrite rules
  bool keepAsking = true;
  bool stop = false;  // the user ended the whole copy
};

class Prompter {
public:
  virtual ~Prompter() = default;
  // Shows text titled title with the given buttons; returns the answer chosen.
  virtual int ask(const FCString& title, const FCString& text, PromptButtons buttons,
                  PromptKind kind) = 0;
  // The copy query: an existing destination; which rule applies, and whether to ask again.
  virtual CopyQueryAnswer askOverwrite(const FCString& source, const FCString& destination) = 0;

  void inform(const FCString& title, const FCString& text) {
    ask(title, text, PromptButtons::Ok, PromptKind::Information);
  }
};

// The answer that changes nothing: OK for a plain message, No for yes/no, Cancel where Cancel
// is offered.
int safeAnswer(PromptButtons buttons);

// Shows nothing and gives the safe answer to every question (never overwrite in a copy). For
// work done away from the user, where no box may be shown.
class SilentPrompter final : public Prompter {
public:
  int ask(const FCString&, const FCString&, PromptButtons buttons, PromptKind) override {
    return safeAnswer(buttons);
  }
  CopyQueryAnswer askOverwrite(const FCString&, const FCString&) override {
    return {kCopyNeverOverwrite, false, false};
  }
};

// The process-wide prompter used where a caller passes none. Until a program sets its own it
// answers every question with the safe answer (cancel, no, never overwrite) and shows nothing.
Prompter& defaultPrompter();
void setDefaultPrompter(Prompter* prompter);  // null restores the silent one

// Sets the default prompter for the life of the object.
class ScopedDefaultPrompter {
public:
  explicit ScopedDefaultPrompter(Prompter& prompter);
  ~ScopedDefaultPrompter();
  ScopedDefaultPrompter(const ScopedDefaultPrompter&) = delete;
  ScopedDefaultPrompter& operator=(const ScopedDefaultPrompter&) = delete;

private:
  Prompter* previous_;
};

}  // namespace yumetsu
