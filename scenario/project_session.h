#pragma once
// ProjectSession: the one project the editor has open (settings, node tree, modified flag),
// the recent-projects list, and opening and saving with their questions, all asked through
// the Prompter. Opening reads into new objects and replaces the open project only when the
// whole file was read; a broken file leaves the open project as it was.
//
// The parts that belong to the editor's windows are hooks the editor fills: another editor
// holding the project, closing the project's tools, choosing a file to save to. Unset hooks
// answer "no other editor", do nothing, and "no file chosen".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/fc_string.h"
#include "scenario/loomer_project.h"
#include "scenario/node_manager_owner.h"
#include "scenario/project_file.h"
#include "scenario/project_reader.h"
#include "scenario/recent_projects.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

class Prompter;

class ProjectSession : public UxNodeManagerOwner {
public:
  // How an open is made.
  struct OpenOptions {
    bool reload = false;      // the same project again (edit history), not an ordinary open
    bool interactive = true;  // a user asked for it: a new folder is offered for saving
  };

  explicit ProjectSession(Prompter& prompter);
  ~ProjectSession() override;

  LoomerProject& settings() { return *settings_; }
  const LoomerProject& settings() const { return *settings_; }
  UxNodeManager& nodes() { return *nodes_; }
  const UxNodeManager& nodes() const { return *nodes_; }
  bool modified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }
  RecentProjects& recent() { return recent_; }

  // The edge width and range-select delay the chart view uses: taken from the settings when a
  // project is opened, the edge width only when 0 <= width <= min(node width, height)/2 - 4.
  int32_t appliedEdgeWidth() const { return appliedEdgeWidth_; }
  int32_t appliedRangeSelectDelay() const { return appliedRangeSelectDelay_; }

  // A project without name: default settings and the fresh chart (root and start scene).
  void startEmpty();

  // Opens the project file at path. False, with the system's message, when the file does not
  // exist, its extension is not "rpj", another editor holds it, or it is too new or malformed;
  // false without a message when it does not start with the magic. A modified project is
  // offered for saving first. When the opened path is not where the project says it lies, the
  // folder question is asked: OK moves the project to the file's folder (and, when
  // interactive, offers to save); otherwise the project still uses the file's real folder and
  // name for every later write. File errors the user gave up on throw the file layer's exceptions.
  bool open(const FCString& path, const OpenOptions& options);
  bool open(const FCString& path) { return open(path, OpenOptions{}); }

  // Makes content, a project file read in full, the open project: what open does once the
  // file is read (the node table joins this session, the view settings are applied, the
  // project is unmodified, unresolved addresses are reported). Returns the project it
  // replaced. The edit history reloads its snapshots this way.
  ProjectContent adopt(ProjectContent&& content);

  // Saves the project. Without a name nothing is saved (false). With a path it is written there
  // atomically; an ordinary save (not a snapshot) adds the path to the recent list; the
  // project becomes unmodified. Without a path: the project's own full path when that file
  // exists and the save is not interactive, else the path chooseSavePath gives (false when
  // none). Write failures throw after the retry box; the old file is then untouched.
  bool save(const std::optional<FCString>& path, bool interactive, bool snapshot = false);

  // --- hooks of the editor's windows ---------------------------------------------------------
  // True when another editor window has this project open.
  std::function<bool(const FCString& path)> openElsewhere;
  // Asks the project's test game and tool windows to close and waits for them.
  std::function<void()> closeProjectTools;
  // The save-file dialog: initial folder and name → the chosen path, or nothing.
  std::function<std::optional<FCString>(const FCString& folder, const FCString& name)>
      chooseSavePath;
  // A choice branch's question id is free again.
  std::function<void(int32_t questionId)> questionReleased;

  // UxNodeManagerOwner
  FCString projectFolder() const override;
  void releaseQuestionId(int32_t questionId) override;

private:
  // The opened file's real folder (absolute, framework form, ending in "\") and file name.
  struct RealLocation {
    FCString folder;
    FCString fileName;
    std::string nativePath;  // absolute
  };
  static std::optional<RealLocation> locate(const FCString& path);
  // True when the project's stored full path names the file at location (ignoring case).
  bool storedPathMatches(const RealLocation& location) const;
  void applyViewSettings();

  Prompter& prompter_;
  std::unique_ptr<LoomerProject> settings_;
  std::unique_ptr<UxNodeManager> nodes_;
  bool modified_ = false;
  RecentProjects recent_;
  int32_t appliedEdgeWidth_;
  int32_t appliedRangeSelectDelay_;
};

}  // namespace yumetsu
