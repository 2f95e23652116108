/*
 * Maps installation paths onto the program data folder: installedPath strips a leading "data\" and
 * appends the rest to the given folder.
 */
#include "production/editor_data.h"

#include "core/app_folders.h"
#include "core/native_path.h"

namespace yumetsu {

namespace {

constexpr std::string_view kDataPrefix = "data\\";

}  // namespace

std::optional<FCString> editorDataFolder() {
  return fromNativeFolder(app_folders::programDataFolder());
}

FCString installedPath(const FCString& dataFolder, std::string_view installationPath) {
  // The prefix test is case-sensitive, so "Data\..." is appended whole.
  if (installationPath.substr(0, kDataPrefix.size()) == kDataPrefix)
    installationPath.remove_prefix(kDataPrefix.size());
  FCString path(dataFolder);
  path.append(installationPath);
  return path;
}

}  // namespace yumetsu
