#pragma once
// A Progress for tests: records its texts and every step, and cancels after a given number of
// steps.

#include <string>
#include <vector>

#include "core/progress.h"

namespace yumetsu {

class RecordingProgress final : public Progress {
public:
  explicit RecordingProgress(int cancelAfterSteps = -1) : cancelAfter_(cancelAfterSteps) {}
  void begin(const FCString& caption, int64_t total) override {
    caption_ = caption.str();
    total_ = total;
  }
  void beginWindow(const ProgressWindow& window, int64_t total) override {
    begin(window.title, total);
    heading_ = window.heading.str();
    text_ = window.text.str();
  }
  bool step(int64_t done, const FCString& detail) override {
    steps_.push_back(detail.str());
    last_ = done;
    return cancelAfter_ < 0 || static_cast<int>(steps_.size()) < cancelAfter_;
  }
  void end() override { ended_ = true; }

  // The caption or window title, heading and text of the last begin (CP932).
  const std::string& caption() const { return caption_; }
  const std::string& heading() const { return heading_; }
  const std::string& text() const { return text_; }
  const std::vector<std::string>& steps() const { return steps_; }
  int64_t total() const { return total_; }
  int64_t lastDone() const { return last_; }
  bool ended() const { return ended_; }

private:
  int cancelAfter_;
  std::string caption_;
  std::string heading_;
  std::string text_;
  int64_t total_ = 0;
  int64_t last_ = 0;
  std::vector<std::string> steps_;
  bool ended_ = false;
};

}  // namespace yumetsu
