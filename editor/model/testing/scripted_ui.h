/*
 * Answers and records flow through three places: the ScriptedPrompter keeps the question script
 * and the list of boxes asked, the files and colours queues feed the choosers front first, and
 * plain vectors collect links, help pages and program argv. Timers sit in a map keyed by ids that
 * only grow, so fireTimers visits them in the order they were started. scriptUsedUp holds only
 * when the prompter reports its script used up and both chooser queues are drained.
 */
#pragma once
// A UiServices for tests: questions are answered from a script as ScriptedPrompter answers
// them (an unscripted question throws), choosers answer from their own scripts (an unscripted
// one throws), and links, programs and timers are recorded; fireTimers() runs the ticks.

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/testing/scripted_prompter.h"
#include "editor/model/ui_services.h"

namespace yumetsu {

class ScriptedUi final : public UiServices {
public:
  ScriptedUi() = default;
  // Seeds the prompter's script, so ScriptedUi{kAnswerOk} answers the first question with OK.
  ScriptedUi(std::initializer_list<int> answers) : prompter_(answers) {}

  // --- scripts ------------------------------------------------------------------------------
  void script(std::initializer_list<int> answers) { prompter_.script(answers); }
  void acceptInformation(bool accept) { prompter_.acceptInformation(accept); }
  // pickFile and pickFolder share this one queue, so its entries must follow the order in which
  // the code under test opens either chooser; an empty optional is handed back as it stands.
  std::deque<std::optional<FCString>> files;   // answers of pickFile and pickFolder
  std::deque<std::optional<int32_t>> colours;  // answers of pickColour
  // startProgram records the argv first and then returns this, so a test can make starting fail
  // and still see what was asked.
  bool programsStart = true;

  // --- what happened ------------------------------------------------------------------------
  const std::vector<PromptRecord>& asked() const { return prompter_.asked(); }
  bool scriptUsedUp() const { return prompter_.scriptUsedUp() && files.empty() && colours.empty(); }
  std::vector<std::string> openedAddresses, openedHelpPages;  // CP932
  std::vector<std::vector<std::string>> startedPrograms;      // argv, CP932
  size_t runningTimers() const { return timers_.size(); }
  // Runs every running timer's tick once.
  void fireTimers() {
    // Iterates a copy so a tick that starts or stops timers does not disturb the loop; the count
    // check skips a timer stopped by an earlier tick in the same round, and timers started during
    // the round wait for the next call.
    const std::map<TimerId, std::function<void()>> running = timers_;
    for (const auto& [id, tick] : running)
      if (timers_.count(id) != 0) tick();
  }

  // --- UiServices ---------------------------------------------------------------------------
  int ask(const FCString& title, const FCString& text, PromptButtons buttons,
          PromptKind kind) override {
    return prompter_.ask(title, text, buttons, kind);
  }
  CopyQueryAnswer askOverwrite(const FCString& source, const FCString& destination) override {
    return prompter_.askOverwrite(source, destination);
  }
  std::optional<FCString> pickFile(const FilePickRequest& request) override {
    return next(files, "file chooser: " + request.title.str());
  }
  std::optional<FCString> pickFolder(const FCString& prompt, const FCString&) override {
    return next(files, "folder chooser: " + prompt.str());
  }
  std::optional<int32_t> pickColour(int32_t) override { return next(colours, "colour chooser"); }
  void openWebAddress(const FCString& address) override {
    openedAddresses.push_back(address.str());
  }
  void openHelpPage(const FCString& page) override { openedHelpPages.push_back(page.str()); }
  bool startProgram(const std::vector<FCString>& argv, const FCString&) override {
    std::vector<std::string> recorded;
    for (const FCString& arg : argv) recorded.push_back(arg.str());
    startedPrograms.push_back(recorded);
    return programsStart;
  }
  // The interval is ignored; ids count up from 1 and are never reused, so a stale id given to
  // stopTimer erases nothing.
  TimerId startTimer(std::chrono::milliseconds, std::function<void()> tick) override {
    timers_[++lastTimer_] = std::move(tick);
    return lastTimer_;
  }
  void stopTimer(TimerId timer) override { timers_.erase(timer); }

private:
  template <class T>
  static T next(std::deque<T>& answers, const std::string& what) {
    // The message names the chooser, e.g. "unscripted file chooser: " plus the request's title.
    if (answers.empty()) throw std::logic_error("unscripted " + what);
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }

  ScriptedPrompter prompter_;
  std::map<TimerId, std::function<void()>> timers_;
  TimerId lastTimer_ = 0;
};

}  // namespace yumetsu
