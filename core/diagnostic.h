#pragma once
// The Diagnostic family: the framework's exceptions. Each carries a context (the title of the
// box that shows it, naming the failing operation) and a message, both CP932.

#include <exception>
#include <string>

#include "core/fc_string.h"

namespace yumetsu {

class Prompter;

class Diagnostic : public std::exception {
public:
  Diagnostic(FCString context, FCString message);
  ~Diagnostic() override;
  // A message box with the message as text and the context as title.
  virtual void show(Prompter& prompter) const;
  void show() const;  // through the default prompter
  const FCString& context() const { return context_; }
  void setContext(const FCString& context) { context_ = context; }
  const FCString& message() const { return message_; }
  void setMessage(const FCString& message) { message_ = message; }
  void appendToMessage(const FCString& text) { message_.append(text); }
  const char* what() const noexcept override;  // "context: message", CP932

private:
  FCString context_;
  FCString message_;
  mutable std::string what_;
};

// "メモリが足りません！" with the operation as context.
class NotEnoughMemoryException : public Diagnostic {
public:
  explicit NotEnoughMemoryException(const FCString& operation);
};

// "添え字が適正な範囲を超えています" with "FCString - seek" or "FCBit" as context.
class OutOfBoundException : public Diagnostic {
public:
  explicit OutOfBoundException(const FCString& operation);
};

// Context "cannot open", message the path.
class CannotOpenException : public Diagnostic {
public:
  explicit CannotOpenException(const FCString& path);
};

class CannotReadException : public Diagnostic {
public:
  explicit CannotReadException(const FCString& path);
};

class CannotWriteException : public Diagnostic {
public:
  explicit CannotWriteException(const FCString& path);
};

// Thrown when a running preview is stopped; showing it shows nothing and waits 200 ms.
class ExitScenarioException : public Diagnostic {
public:
  ExitScenarioException();
  void show(Prompter& prompter) const override;
};

}  // namespace yumetsu
