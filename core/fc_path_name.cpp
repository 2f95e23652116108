/*
 * Splits framework paths and fills them from system places. The splitters rely on
 * lastStoredSeparator, and extension walks CP932 characters itself. setCurrentFolder and
 * setSpecial clear path_ first, fetch a native path and convert it with fromNativeFolder or
 * fromNativePath, so a failure leaves the path empty. A shell folder id is looked up in
 * kShellFolders and resolved from its environment variable, then from the XDG user-dirs file, then
 * from a folder under $HOME.
 */
#include "core/fc_path_name.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "core/app_folders.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "core/stored_path.h"
#include "core/system_error.h"
#include "file_texts.h"

namespace yumetsu {

namespace {

// A shell folder and where the XDG user folders keep it: the key of user-dirs.dirs (or an
// environment variable of that name), else a folder under $HOME.
struct ShellFolderPlace {
  int id;
  const char* xdgKey;     // null: only the home-relative default
  const char* underHome;  // relative to $HOME; "" for $HOME itself
};

// Looked up by the first matching id; both desktop ids share one place, and the Windows and system
// folder ids are handled after the table.
constexpr ShellFolderPlace kShellFolders[] = {
    {kShellDesktop, "XDG_DESKTOP_DIR", "Desktop"},
    {kShellDesktopFolder, "XDG_DESKTOP_DIR", "Desktop"},
    {kShellDocuments, "XDG_DOCUMENTS_DIR", "Documents"},
    {kShellMusic, "XDG_MUSIC_DIR", "Music"},
    {kShellVideos, "XDG_VIDEOS_DIR", "Videos"},
    {kShellTemplates, "XDG_TEMPLATES_DIR", "Templates"},
    {kShellPictures, "XDG_PICTURES_DIR", "Pictures"},
    {kShellAppData, "XDG_CONFIG_HOME", ".config"},
    {kShellLocalAppData, "XDG_DATA_HOME", ".local/share"},
    {kShellProfile, nullptr, ""},
};

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to "/".
  return home && *home ? home : "/";
}

// The value of key in the XDG user-dirs file ("XDG_MUSIC_DIR="$HOME/Music""), $HOME expanded.
std::optional<std::string> userDirsEntry(const std::string& key) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file =
      (config && *config ? std::string(config) : homeFolder() + "/.config") + "/user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Only lines that start with exactly key followed by "=" count; indented or commented lines
    // are skipped.
    if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With HOME=/h, "$HOME/Music" becomes "/h/Music"; other variables stay as written.
    if (value.compare(0, 5, "$HOME") == 0) value = homeFolder() + value.substr(5);
    // A relative or empty value is ignored, and the search goes on to later lines.
    if (!value.empty() && value[0] == '/') return value;
  }
  return std::nullopt;
}

std::optional<std::string> shellFolder(int id) {
  for (const ShellFolderPlace& place : kShellFolders) {
    if (place.id != id) continue;
    // kShellProfile has no key, so it goes straight to $HOME.
    if (place.xdgKey) {
      const char* value = std::getenv(place.xdgKey);
      if (value && *value) return std::string(value);
      if (auto entry = userDirsEntry(place.xdgKey)) return entry;
    }
    std::string home = homeFolder();
    return *place.underHome ? home + "/" + place.underHome : home;
  }
  if (id == kShellWindows) return app_folders::windowsFolder();
  if (id == kShellSystem) return app_folders::systemFolder();
  // For an unknown id, setSpecial then fails.
  return std::nullopt;
}

bool isCurrentFolderCode(int id) { return id == 30585 || (id >= 30588 && id <= 30592); }

}  // namespace

bool FCPathName::isFilePath() const { return !endsWithStoredSeparator(path_.view()); }

FCString FCPathName::folderPart() const {
  size_t slash = lastStoredSeparator(path_.view());
  if (slash == std::string_view::npos) return FCString();
  return FCString(path_.view().substr(0, slash + 1));
}

FCString FCPathName::fileNamePart() const {
  size_t slash = lastStoredSeparator(path_.view());
  if (slash == std::string_view::npos) return path_;
  return FCString(path_.view().substr(slash + 1));
}

FCString FCPathName::extension(bool lowerCase) const {
  FCString name = fileNamePart();
  std::string_view text = name.view();
  // The last "." that is a character of its own ("." is never a trail byte, but walk anyway).
  size_t dot = std::string_view::npos;
  // Steps over the trail byte of each double-byte character; the last dot wins, so "a.tar.gz"
  // gives "gz".
  for (size_t i = 0; i < text.size(); ++i) {
    if (isCp932LeadByte(static_cast<unsigned char>(text[i]))) {
      ++i;
    } else if (text[i] == '.') {
      dot = i;
    }
  }
  if (dot == std::string_view::npos) return FCString();
  FCString ext(text.substr(dot + 1));
  if (lowerCase) ext.toLowerAscii();
  return ext;
}

bool FCPathName::hasExtension(const FCString& ext) const {
  FCString mine = extension(true);
  FCString wanted(ext.view());
  wanted.toLowerAscii();
  // An empty ext matches a name with no dot, or one that ends in a dot.
  return mine.view() == wanted.view();
}

bool FCPathName::setCurrentFolder(Prompter* prompter) {
  path_.clear();
  int error = 0;
  // Starts at 4096 bytes and doubles on ERANGE; the last size tried is 2 MiB, after which ERANGE
  // is reported like any other error.
  std::string buffer(4096, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      error = systemErrorFromErrno(errno);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  if (error == 0) {
    // getcwd ends the path with a NUL; the buffer is cut there.
    buffer.resize(buffer.find('\0'));
    if (auto folder = fromNativeFolder(buffer)) {
      path_ = *folder;
      return true;
    }
    // The folder has no framework form and is reported under this code.
    error = kErrorNoUnicodeTranslation;
  }
  FCString text("FCPathName - create()");
  text.append(file_texts::kCurrentFolderFailed);
  text.appendNumber(error);
  text.append(file_texts::kCurrentFolderFailedEnd);
  (prompter ? *prompter : defaultPrompter())
      .ask("FCString class", text, PromptButtons::Ok, PromptKind::Error);
  return false;
}

bool FCPathName::setSpecial(int id, Prompter* prompter) {
  // Only these ids show a prompt on failure; every other id fails silently with an empty path.
  if (isCurrentFolderCode(id)) return setCurrentFolder(prompter);
  path_.clear();
  std::optional<FCString> place;
  switch (id) {
    case kPlaceProgramFile: {
      std::string exe = app_folders::executablePath();
      // The program file is converted as a path and the others as folders; an empty result leaves
      // place unset, so the call returns false.
      if (!exe.empty()) place = fromNativePath(exe);
      break;
    }
    case kPlaceProgramFolder: {
      std::string folder = app_folders::executableFolder();
      if (!folder.empty()) place = fromNativeFolder(folder);
      break;
    }
    case kPlaceWindowsFolder: place = fromNativeFolder(app_folders::windowsFolder()); break;
    case kPlaceSystemFolder: place = fromNativeFolder(app_folders::systemFolder()); break;
    default:
      if (auto folder = shellFolder(id)) place = fromNativeFolder(*folder);
      break;
  }
  if (!place) return false;
  path_ = *place;
  return true;
}

}  // namespace yumetsu
