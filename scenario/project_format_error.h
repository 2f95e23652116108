#pragma once
// ProjectFormatException: a project file (or a part of one) that this editor refuses to read.
// Its message says what is wrong in the system's words; it is shown titled "ゆめつぐ Manager".

#include <cstdint>

#include "core/diagnostic.h"

namespace yumetsu {

// The versions of one kind of record: those this editor reads, and the range later versions
// of the same kind take. A version in that range is newer; any other unknown one (0, or a
// number of another kind's range) is damage, not a newer editor's file.
struct VersionFamily {
  int32_t oldest;    // the first version this editor reads
  int32_t newest;    // the last version this editor reads
  int32_t beyond;    // versions from newest + 1 up to below this one are newer ones
  const char* damaged;  // the detail text of a damaged version, with %1 for it (CP932)
};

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
  // Returns version when family reads it; throws tooNew for a newer one of its range and
  // malformed for any other.
  static int32_t checkVersion(int32_t version, const VersionFamily& family);

  Reason reason() const { return reason_; }

private:
  ProjectFormatException(Reason reason, const FCString& message);
  Reason reason_;
};

}  // namespace yumetsu
