#pragma once
// UxThemeInfo: the description of one installed theme, its folder's "theme.txt" (settings text
// format: title, width, height, size, frame, creator, comment, style).

#include <cstdint>
#include <optional>

#include "core/fc_string.h"

namespace yumetsu {

struct UxThemeInfo {
  static constexpr const char* kFileName = "theme.txt";

  FCString title;    // the theme's name, which is also its folder's
  int32_t width = 0;  // the screen size the theme is made for
  int32_t height = 0;
  int32_t size = 0;  // unpacked size of its archive in MB
  FCString frame;    // the message frame entry it provides
  FCString creator;
  FCString comment;  // "\n" in the stored value stands for a line break
  FCString style;    // a value beginning with "N" marks a novel-style theme

  bool novelStyle() const { return !style.empty() && style.view().front() == 'N'; }

  // Reads the description at path, leaving the file untouched; nothing when it does not exist.
  // Keys that are missing take their defaults. Read failures throw the file layer's exceptions.
  static std::optional<UxThemeInfo> load(const FCString& path);
};

}  // namespace yumetsu
