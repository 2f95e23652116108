/*
 * Opens the most recent project. With an empty list it falls back to the file dialog; otherwise it
 * asks about the last entry and opens it only on Yes.
 */
#include "editor/model/latest_project.h"

#include "core/message_catalog.h"
#include "core/prompter.h"
#include "scenario/recent_projects.h"

namespace yumetsu {

namespace {

constexpr int kOpenLatestQuestion = 73;

}  // namespace

bool openLatestProject(const RecentProjects& recent, const LatestProjectActions& actions,
                       Prompter& prompter) {
  if (recent.entries().empty()) return actions.openWithFileDialog();
  const FCString& latest = recent.entries().back();
  if (askMessageWithText(kOpenLatestQuestion, latest, prompter) != kAnswerYes) return false;
  return actions.openPath(latest);
}

}  // namespace yumetsu
