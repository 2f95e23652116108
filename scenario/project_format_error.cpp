/*
 * Builds the two refusals of a project file, both titled as the manager, and sorts a stored record
 * version into readable, newer or damaged.
 */
#include "scenario/project_format_error.h"

#include "message_texts.h"
#include "scenario/numbered_text.h"
#include "scenario_texts.h"

namespace yumetsu {

ProjectFormatException::ProjectFormatException(Reason reason, const FCString& message)
    : Diagnostic(message_texts::kManagerTitle, message), reason_(reason) {}

ProjectFormatException ProjectFormatException::tooNew() {
  return ProjectFormatException(Reason::TooNew, scenario_texts::kProjectTooNew);
}

ProjectFormatException ProjectFormatException::malformed(const FCString& detail) {
  FCString message(scenario_texts::kMalformedProject);
  message.append(detail);
  return ProjectFormatException(Reason::Malformed, message);
}

int32_t ProjectFormatException::checkVersion(int32_t version, const VersionFamily& family) {
  // With oldest 1, newest 2 and beyond 10, version 2 is returned, 5 throws tooNew, and 0 or 12
  // throws malformed with the version filled into the damaged text.
  if (version >= family.oldest && version <= family.newest) return version;
  if (version > family.newest && version < family.beyond) throw tooNew();
  throw malformed(numberedText(family.damaged, {version}));
}

}  // namespace yumetsu
