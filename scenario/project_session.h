#pragma once
// ProjectSession: the one project the editor has open, as a whole: its settings, node tree,
// registries (project\settings\) and theme description, the lock that keeps other editors
// and commands from writing it, the modified flag, the scene whose chart is shown, the
// recent-projects list, and opening and saving with their questions, all asked through the
// Prompter. Opening reads into new objects and replaces the open project only when the whole
// file was read; a broken file leaves the open project as it was. A failed save leaves every
// file as it was and the project modified.
//
// The parts that belong to the editor's windows are hooks the editor fills: closing the
// project's tools, choosing a file to save to. Unset hooks do nothing and answer "no file
// chosen".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/fc_string.h"
#include "core/lock_file.h"
#include "registry/ux_resource_registry.h"
#include "registry/ux_theme_info.h"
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
  UxResourceRegistry& registries() { return registries_; }
  const UxResourceRegistry& registries() const { return registries_; }
  // The description of the project's theme, when the editor's data folder holds it.
  const std::optional<UxThemeInfo>& theme() const { return theme_; }
  // The placement grid is on (the menu item's check mark).
  bool gridOn() const { return (settings_->optionBits & kOptionPlacementGrid) != 0; }
  // The project file may not be written: saving asks for another file.
  bool readOnly() const { return readOnly_; }
  // The main window's title: the project file's path, marked when it is read-only.
  FCString title() const;
  // The file the project was opened from or last saved to (framework form); empty for none.
  const FCString& filePath() const { return filePath_; }
  // The scene whose command chart is shown, or null for the scene chart. An undo or other
  // reload shows the scene of the same caption again.
  UxChartNode* shownScene() const { return shownScene_; }
  void showScene(UxChartNode* scene) { shownScene_ = scene; }

  // The editor's "data\" folder (ending in "\"): themes are looked up there. Unset, no theme
  // description is read.
  void setEditorDataFolder(const FCString& folder) { editorDataFolder_ = folder; }

  // The edge width and range-select delay the chart view uses: taken from the settings when a
  // project is opened, the edge width only when 0 <= width <= min(node width, height)/2 - 4.
  int32_t appliedEdgeWidth() const { return appliedEdgeWidth_; }
  int32_t appliedRangeSelectDelay() const { return appliedRangeSelectDelay_; }
  // Takes the edge width and range-select delay from the settings again, by the same rule (the
  // settings dialog changed them).
  void applyViewSettings();

  // A project without name: default settings, the fresh chart (root and start scene), no
  // registries; the lock of the project open before is released.
  void startEmpty();

  // Loads the registries and the theme description from the project's folder again, as an
  // open does; creation calls it once the new project's folder is set. A registry that
  // cannot be read throws the file layer's exception and leaves no registry loaded.
  void loadProjectFiles();

  // The lock file of the project file at path: path + ".lock", in the project's folder.
  static std::string lockFilePath(const std::string& nativeProjectPath);
  // Takes the lock file of the project file at nativeProjectPath (named path in messages) into
  // lock. False, with the system's message through prompter, when a live holder has it; a lock
  // left by a process that is gone is taken over with a note; where no lock file can be made
  // (a read-only folder) the file stays unlocked (true).
  static bool takeProjectLock(LockFile& lock, const std::string& nativeProjectPath,
                              const FCString& path, Prompter& prompter);

  // Opens the project file at path. False, with the system's message, when the file does not
  // exist, its extension is not "rpj", another editor or command holds its lock file, or it is
  // too new or malformed; false without a message when it does not start with the magic. A
  // lock left by a process that is gone is taken over with a note. A modified project is
  // offered for saving first. When the opened path is not where the project says it lies, the
  // folder question is asked: OK moves the project to the file's folder (and, when
  // interactive, offers to save); otherwise the project still uses the file's real folder and
  // name for every later write. Then the registries are loaded, the theme description is read
  // and a project mended on reading shows its repair report. A file the user may not write
  // opens read-only. File errors the user gave up on throw the file layer's exceptions.
  bool open(const FCString& path, const OpenOptions& options);
  bool open(const FCString& path) { return open(path, OpenOptions{}); }

  // Makes content, a project file read in full, the open project: what open does once the
  // file is read (the node table joins this session, the view settings are applied, the
  // project is unmodified, repairs are reported). A reload shows the scene of the shown
  // scene's caption again; an ordinary open shows the scene chart. Returns the project it
  // replaced. The edit history reloads its snapshots this way.
  ProjectContent adopt(ProjectContent&& content, bool reload = true);

  // The program is ending: the lock is released and the settings and node tree are handed
  // over, detached from this session, so that the caller may leave them unfreed until the
  // process ends (freeing millions of nodes one by one takes longer than all the rest of an
  // exit). The session holds an empty project afterwards.
  ProjectContent releaseForExit();
  // Saves the project. Without a name nothing is saved (false). With a path it is written there
  // atomically, then the registries; an ordinary save (not a snapshot) adds the path to the
  // recent list; the project becomes unmodified. Without a path: the project's own full path
  // when that file exists and the save is not interactive, else the path chooseSavePath gives
  // (false when none). A read-only project file is never written: chooseSavePath is asked for
  // another. A file whose lock another editor or command holds is not written (false, with the
  // message). The first save over a file that was mended on reading keeps the original beside
  // it (keepDamagedOriginal). Write failures throw after the retry box; every file is then as
  // it was and the project stays modified.
  bool save(const std::optional<FCString>& path, bool interactive, bool snapshot = false);

  // --- hooks of the editor's windows ---------------------------------------------------------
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
  // Takes the lock of the project file at location into lock. False, with the message, when
  // a live holder has it; a stale one is taken over with a note. A folder where no lock file
  // can be made (read-only) leaves the file unlocked.
  // Left empty when this session holds it already (holdsLock).
  bool lock(const RealLocation& location, const FCString& path, LockFile& lock);
  bool holdsLock(const RealLocation& location) const;
  // Writes the loaded registries into the project's settings folder, made when missing.
  void saveRegistries();

  Prompter& prompter_;
  std::unique_ptr<LoomerProject> settings_;
  std::unique_ptr<UxNodeManager> nodes_;
  bool modified_ = false;
  RecentProjects recent_;
  UxResourceRegistry registries_;
  FCString registryFolder_;  // where the registries were loaded from; empty when not loaded
  std::optional<UxThemeInfo> theme_;
  FCString editorDataFolder_;
  LockFile lock_;
  FCString filePath_;         // the file the project was opened from or last saved to
  std::string fileNative_;    // the same, absolute and native; empty for none
  bool readOnly_ = false;
  bool keepOriginal_ = false;  // the file was mended on reading and not yet saved over
  UxChartNode* shownScene_ = nullptr;
  int32_t appliedEdgeWidth_;
  int32_t appliedRangeSelectDelay_;
};

}  // namespace yumetsu
