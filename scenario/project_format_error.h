#pragma once
// ProjectFormatException: a project file (or a part of one) that this editor refuses to read.
// Its message says what is wrong in the system's words; it is shown titled "ゆめつぐ Manager".

#include "core/diagnostic.h"

namespace yumetsu {

class ProjectFormatException : public Diagnostic {
public:
  enum class Reason {
    TooNew,     // a settings or node record version newer than this editor knows
    Malformed,  // counts, lengths or references that do not fit the file
  };

  // A newer version: the editor's "too new" message.
  static ProjectFormatException tooNew();
  // A malformed file: the "cannot read" message with detail (what and where) appended.
  static ProjectFormatException malformed(const FCString& detail);

  Reason reason() const { return reason_; }

private:
  ProjectFormatException(Reason reason, const FCString& message);
  Reason reason_;
};

}  // namespace yumetsu
