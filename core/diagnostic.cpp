/*
 * Implements the Diagnostic exceptions: each keeps a context and a message, show passes them to a
 * Prompter as an error box titled by the context, and each subclass only fixes the texts it is
 * built with.
 */
#include "core/diagnostic.h"

#include <chrono>
#include <thread>

#include "core/prompter.h"
#include "core_texts.h"

namespace yumetsu {

Diagnostic::Diagnostic(FCString context, FCString message)
    : context_(std::move(context)), message_(std::move(message)) {}

Diagnostic::~Diagnostic() = default;

void Diagnostic::show(Prompter& prompter) const {
  prompter.ask(context_, message_, PromptButtons::Ok, PromptKind::Error);
}

void Diagnostic::show() const { show(defaultPrompter()); }

const char* Diagnostic::what() const noexcept {
  // Rebuilt on each call into the mutable member, so the returned pointer stays valid until the
  // next what() call or destruction.
  what_ = context_.str() + ": " + message_.str();
  return what_.c_str();
}

NotEnoughMemoryException::NotEnoughMemoryException(const FCString& operation)
    : Diagnostic(operation, core_texts::kNotEnoughMemory) {}

OutOfBoundException::OutOfBoundException(const FCString& operation)
    : Diagnostic(operation, core_texts::kOutOfBound) {}

CannotOpenException::CannotOpenException(const FCString& path) : Diagnostic("cannot open", path) {}
CannotReadException::CannotReadException(const FCString& path) : Diagnostic("cannot read", path) {}
CannotWriteException::CannotWriteException(const FCString& path)
    : Diagnostic("cannot write", path) {}

ExitScenarioException::ExitScenarioException()
    : Diagnostic("ExitUlmsysScenario", core_texts::kScenarioStopped) {}

void ExitScenarioException::show(Prompter&) const {
  // Overrides the box with a short pause alone; the prompter is ignored.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace yumetsu
