#pragma once
// HeadlessUi: UiServices for work without a window (the CLI). Questions and messages go to the
// given Prompter (which answers by its policy); choosers are cancelled, nothing is opened or
// started, and timers never fire.

#include "editor/model/ui_services.h"

namespace yumetsu {

class HeadlessUi final : public UiServices {
public:
  explicit HeadlessUi(Prompter& prompter) : prompter_(prompter) {}

  int ask(const FCString& title, const FCString& text, PromptButtons buttons,
          PromptKind kind) override {
    return prompter_.ask(title, text, buttons, kind);
  }
  CopyQueryAnswer askOverwrite(const FCString& source, const FCString& destination) override {
    return prompter_.askOverwrite(source, destination);
  }
  std::optional<FCString> pickFile(const FilePickRequest&) override { return std::nullopt; }
  std::optional<FCString> pickFolder(const FCString&, const FCString&) override {
    return std::nullopt;
  }
  std::optional<int32_t> pickColour(int32_t) override { return std::nullopt; }
  void openWebAddress(const FCString&) override {}
  void openHelpPage(const FCString&) override {}
  bool startProgram(const std::vector<FCString>&, const FCString&) override { return false; }
  TimerId startTimer(std::chrono::milliseconds, std::function<void()>) override {
    return ++lastTimer_;
  }
  void stopTimer(TimerId) override {}

private:
  Prompter& prompter_;
  TimerId lastTimer_ = 0;
};

}  // namespace yumetsu
