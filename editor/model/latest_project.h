#pragma once
// Opening the latest project: the start dialog's "Latest" choice and the File menu's command.

#include <functional>

#include "core/fc_string.h"

namespace yumetsu {

class Prompter;
class RecentProjects;

struct LatestProjectActions {
  // Open project with the file dialog; true when a project was opened.
  std::function<bool()> openWithFileDialog;
  // Opens the project file at path; true when it was opened.
  std::function<bool(const FCString& path)> openPath;
};

// Without a recent entry, opens through the file dialog. Otherwise asks message 73 of group 0
// with the newest entry's path; Yes opens that path, No opens nothing. True when a project was
// opened.
[[nodiscard]] bool openLatestProject(const RecentProjects& recent,
                                     const LatestProjectActions& actions, Prompter& prompter);

}  // namespace yumetsu
