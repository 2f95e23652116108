#pragma once
// The editor's own settings file "settings.rnf" (key=value, UxRnf) in the writable editor data
// folder (app_folders::configFolder()): the recent projects and the rectangles of the main
// window and of two further windows. Read once at start, written once at exit.
//
//   project.history.NN          recent projects, 00 the newest, two decimal digits
//   system.sx sy sw sh          main window; sw and sh default to 0x80000000: the system
//                               chooses the window's place and size
//   system.hx hy hw hh          the h rectangle, default 0 0 600 200
//   system.cmdx cmdy cmdw cmdh  the cmd rectangle, default 0 0 0 0

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "scenario/recent_projects.h"

namespace yumetsu {

class Prompter;

// The settings file's name in the writable editor data folder.
inline constexpr std::string_view kEditorSettingsFileName = "settings.rnf";

// The width and height default of the main window: the system chooses place and size.
inline constexpr int32_t kSystemChoosesSize = INT32_MIN;

struct EditorSettings {
  RecentProjects recent;
  FCRect mainWindow;  // normalised (left <= right, top <= bottom)
  FCRect hRect;
  FCRect cmdRect;
};

// The settings file in the framework's form: the writable editor data folder + "settings.rnf";
// nothing when the folder's name cannot be held in CP932.
std::optional<FCString> editorSettingsPath();

// True when the main window rectangle still holds the default size: the system places it.
bool systemChoosesPlacement(const FCRect& mainWindow);

// Reads the settings from path. A missing file or key gives its default; when a key was
// missing the file is written back with the defaults added (a write failure is not reported:
// the file is written again at exit). A file that exists but cannot be read asks the file
// layer's retry box through prompter and, given up, is never written over.
EditorSettings loadEditorSettings(const FCString& path, Prompter& prompter);

// Stores the settings into the file at path, keeping the keys it does not own: the main
// window's normal placement as the window gives it (nothing when it could not be read: the
// keys are left as they are; settings.mainWindow is not stored), the h and cmd rectangles when
// their width and height are both non-zero, and the recent projects newest first from
// "project.history.00"; keys beyond the list stay. Written atomically. False when the file could
// not be written (or was not read and so is kept).
[[nodiscard]] bool saveEditorSettings(const FCString& path, const EditorSettings& settings,
                                      const std::optional<FCRect>& mainWindowPlacement,
                                      Prompter& prompter);

}  // namespace yumetsu
