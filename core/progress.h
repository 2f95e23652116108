#pragma once
// Progress: the port for long work. A job reports steps; the user may cancel.

#include <cstdint>

#include "core/fc_string.h"

namespace yumetsu {

// A progress window's texts besides its bar: the title, a heading and the text under it (until
// the first step's detail takes its place). Empty members show nothing.
struct ProgressWindow {
  FCString title;
  FCString heading;
  FCString text;
};

class Progress {
public:
  virtual ~Progress() = default;
  virtual void begin(const FCString& caption, int64_t total) = 0;
  // Opens with a title, a heading and a text. A progress that shows one caption shows the title.
  virtual void beginWindow(const ProgressWindow& window, int64_t total) {
    begin(window.title, total);
  }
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
