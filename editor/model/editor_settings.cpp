#include "editor/model/editor_settings.h"

#include <cstdio>
#include <string>

#include "core/app_folders.h"
#include "core/native_path.h"
#include "core/ux_rnf.h"

namespace yumetsu {

namespace {

constexpr std::string_view kHistoryKey = "project.history.";

// The keys of one rectangle (left, top, width, height) and their defaults.
struct RectKeys {
  const char* left;
  const char* top;
  const char* width;
  const char* height;
  int32_t defaults[4];
};

constexpr RectKeys kMainWindowKeys{"system.sx",
                                   "system.sy",
                                   "system.sw",
                                   "system.sh",
                                   {0, 0, kSystemChoosesSize, kSystemChoosesSize}};
constexpr RectKeys kHKeys{"system.hx", "system.hy", "system.hw", "system.hh", {0, 0, 600, 200}};
constexpr RectKeys kCmdKeys{
    "system.cmdx", "system.cmdy", "system.cmdw", "system.cmdh", {0, 0, 0, 0}};

std::string historyKey(size_t place) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02zu", place);
  return std::string(kHistoryKey) + digits;
}

// Edges add and subtract modulo 2^32, as the window system's 32-bit arithmetic does: the
// default width 0x80000000 must not overflow.
int32_t wrappingSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Reads one rectangle, storing every missing key with its default; true when one was missing.
bool readRect(UxRnf& file, const RectKeys& keys, FCRect& rect) {
  int32_t v[4];
  const char* names[4] = {keys.left, keys.top, keys.width, keys.height};
  bool missing = false;
  for (int i = 0; i < 4; ++i)
    missing |= !file.getInteger(v[i], names[i], keys.defaults[i], -1, true);
  rect = FCRect(v[0], v[1], wrappingSum(v[0], v[2]), wrappingSum(v[1], v[3]));
  rect.normalize();
  return missing;
}

void storeRect(UxRnf& file, const RectKeys& keys, const FCRect& rect) {
  file.setInteger(keys.left, rect.left);
  file.setInteger(keys.top, rect.top);
  file.setInteger(keys.width, rect.width());
  file.setInteger(keys.height, rect.height());
}

}  // namespace

std::optional<FCString> editorSettingsPath() {
  std::optional<FCString> folder = fromNativeFolder(app_folders::configFolder());
  if (!folder) return std::nullopt;
  folder->append(kEditorSettingsFileName);
  return folder;
}

bool systemChoosesPlacement(const FCRect& mainWindow) {
  return mainWindow.width() == kSystemChoosesSize || mainWindow.height() == kSystemChoosesSize;
}

EditorSettings loadEditorSettings(const FCString& path, Prompter& prompter) {
  UxRnf file;
  file.load(path, prompter);
  file.keepUnsaved();  // written below only when a default was added

  EditorSettings settings;
  for (size_t place = RecentProjects::kMaxEntries; place-- > 0;) {
    FCString entry;
    // An empty value names no project: it would only be offered as "latest" and fail.
    if (file.getText(entry, historyKey(place)) && !entry.empty()) settings.recent.add(entry);
  }
  bool missing = readRect(file, kMainWindowKeys, settings.mainWindow);
  missing |= readRect(file, kHKeys, settings.hRect);
  missing |= readRect(file, kCmdKeys, settings.cmdRect);
  if (missing) static_cast<void>(file.save());  // refused for a file that could not be read
  return settings;
}

bool saveEditorSettings(const FCString& path, const EditorSettings& settings,
                        const std::optional<FCRect>& mainWindowPlacement, Prompter& prompter) {
  UxRnf file;
  file.load(path, prompter);
  file.keepUnsaved();  // saved once below, with its result
  if (mainWindowPlacement) storeRect(file, kMainWindowKeys, *mainWindowPlacement);
  for (const auto& [keys, rect] :
       {std::pair{&kHKeys, &settings.hRect}, std::pair{&kCmdKeys, &settings.cmdRect}})
    if (rect->width() != 0 && rect->height() != 0) storeRect(file, *keys, *rect);
  const std::vector<FCString>& entries = settings.recent.entries();  // oldest first
  for (size_t place = 0; place < entries.size(); ++place)
    file.setText(historyKey(place), entries[entries.size() - 1 - place].view());
  return file.save();
}

}  // namespace yumetsu
