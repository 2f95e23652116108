/*
 * Makes the argument's path absolute and passes its parent folder to fromNativeFolder; gives
 * nothing when the path cannot be made absolute.
 */
#include "apps/yumetsu-cli/project_location.h"

#include <filesystem>
#include <system_error>

#include "core/native_path.h"

std::optional<FCString> projectFolderOf(std::string_view argument) {
  std::error_code error;
  std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(argument), error);
  if (error) return std::nullopt;
  return fromNativeFolder(file.parent_path().string());
}
