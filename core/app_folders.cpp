#include "core/app_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "build_info.h"

namespace yumetsu {

namespace app_folders {
namespace {

// The variable's value when it is set and not empty.
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string home() { return env("HOME").value_or("/"); }

std::mutex windowsFolderLock;
std::optional<std::string> windowsFolderSetting;

}  // namespace

std::string executablePath() {
  std::string buffer(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return std::string();
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

std::string executableFolder() {
  std::string exe = executablePath();
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : exe.substr(0, slash);
}

std::string programDataFolder() {
  if (auto dir = env("YUMETSU_DATA_DIR")) return withoutTrailingSlash(*dir);
  std::string exeFolder = executableFolder();
  if (!exeFolder.empty()) {
    std::string installed = exeFolder + "/../share/yumetsu";
    if (isFolder(installed)) {
      std::error_code ignored;
      std::filesystem::path canonical = std::filesystem::canonical(installed, ignored);
      return canonical.empty() ? installed : canonical.string();
    }
  }
  return withoutTrailingSlash(YUMETSU_SOURCE_DATA_DIR);
}

std::string configFolder() {
  if (auto root = env("YUMETSU_HOME")) return withoutTrailingSlash(*root) + "/config";
  if (auto xdg = env("XDG_CONFIG_HOME")) return withoutTrailingSlash(*xdg) + "/yumetsu";
  return withoutTrailingSlash(home()) + "/.config/yumetsu";
}

std::string userDataFolder() {
  if (auto root = env("YUMETSU_HOME")) return withoutTrailingSlash(*root) + "/data";
  if (auto xdg = env("XDG_DATA_HOME")) return withoutTrailingSlash(*xdg) + "/yumetsu";
  return withoutTrailingSlash(home()) + "/.local/share/yumetsu";
}

std::string userKeyStoreFile() {
  if (auto file = env("YUMETSU_USER_KEYS")) return *file;
  return configFolder() + "/registry.ini";
}

std::string machineKeyStoreFile() {
  if (auto file = env("YUMETSU_MACHINE_KEYS")) return *file;
  // A test or sandbox that roots the writable folders never reaches /etc either.
  if (auto root = env("YUMETSU_HOME")) return withoutTrailingSlash(*root) + "/etc/registry.ini";
  return "/etc/yumetsu/registry.ini";
}

void setWindowsFolder(std::optional<std::string> folder) {
  std::lock_guard<std::mutex> guard(windowsFolderLock);
  windowsFolderSetting = std::move(folder);
}

std::string windowsFolder() {
  {
    std::lock_guard<std::mutex> guard(windowsFolderLock);
    if (windowsFolderSetting) return withoutTrailingSlash(*windowsFolderSetting);
  }
  return withoutTrailingSlash(env("YUMETSU_WINDOWS_DIR").value_or("/"));
}

std::string systemFolder() {
  return withoutTrailingSlash(env("YUMETSU_SYSTEM_DIR").value_or("/usr/lib"));
}

}  // namespace app_folders

}  // namespace yumetsu
