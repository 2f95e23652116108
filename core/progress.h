#pragma once
// Progress: the port for long work. A job reports steps; the user may cancel.

#include <cstdint>

#include "core/fc_string.h"

namespace yumetsu {

class Progress {
public:
  virtual ~Progress() = default;
  virtual void begin(const FCString& caption, int64_t total) = 0;
  // Reports done of total with a detail line (a path, a name); false when the user cancelled.
  virtual bool step(int64_t done, const FCString& detail) = 0;
  virtual void end() = 0;
};

// Shows nothing and never cancels.
class SilentProgress final : public Progress {
public:
  void begin(const FCString&, int64_t) override {}
  bool step(int64_t, const FCString&) override { return true; }
  void end() override {}
};

}  // namespace yumetsu
