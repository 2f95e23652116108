/*
 * Reads a theme description file into a UxThemeInfo. frame and creator get fallback texts before
 * the reads, so a missing key keeps them, while the other fields keep their zero or empty
 * defaults.
 */
#include "registry/ux_theme_info.h"

#include "core/file_tests.h"
#include "core/ux_rnf.h"
#include "registry_texts.h"

namespace yumetsu {

std::optional<UxThemeInfo> UxThemeInfo::load(const FCString& path) {
  // A folder by that name counts as no description.
  if (!file_tests::exists(path) || file_tests::hasAttribute(path, kAttributeDirectory))
    return std::nullopt;
  UxRnf file;
  file.load(path);
  file.keepUnsaved();
  UxThemeInfo theme;
  theme.frame = FCString(registry_texts::kThemeDefaultFrame);
  theme.creator = FCString(registry_texts::kThemeUnknownCreator);
  file.getText(theme.title, "title");
  file.getInteger(theme.width, "width");
  file.getInteger(theme.height, "height");
  file.getInteger(theme.size, "size");
  file.getText(theme.frame, "frame");
  file.getText(theme.creator, "creator");
  file.getText(theme.comment, "comment");
  file.getText(theme.style, "style");
  return theme;
}

}  // namespace yumetsu
