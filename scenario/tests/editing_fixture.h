#pragma once
// The editing operations' test bench: an open, unnamed project with a scripted prompter, the
// recording view and an editing context over them. Charts are added with TinyChart.

#include <string>

#include "core/testing/scripted_prompter.h"
#include "scenario/chart_edit_context.h"
#include "scenario/project_session.h"
#include "scenario/tests/recording_view.h"
#include "scenario/tests/tiny_chart.h"

namespace yumetsu {

struct EditingFixture {
  ScriptedPrompter prompter;
  ProjectSession session{prompter};
  RecordingView view;
  ChartEditContext context{session, prompter, view};

  EditingFixture() { session.startEmpty(); }

  UxNodeManager& nodes() { return session.nodes(); }
  UxChartNode& root() { return *session.nodes().root(); }
  // The texts the prompter was shown, in UTF-8.
  std::string lastPrompt() const {
    return prompter.asked().empty() ? "" : cp932ToUtf8(prompter.asked().back().text).text;
  }
};

inline std::string utf8(const FCString& text) { return cp932ToUtf8(text.view()).text; }

}  // namespace yumetsu
