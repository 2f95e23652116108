/*
 * Loads a file into the editor (an empty profile when unreadable) and writes its edited text back.
 */
#include "core/ini_profile.h"

namespace yumetsu {

bool IniProfile::load(const FCString& path) {
  FCString text;
  if (!text.loadFile(path)) {
    parse({});
    return false;
  }
  parse(text.view());
  return true;
}

bool IniProfile::save(const FCString& path) const {
  return FCString(std::string_view(text())).saveAsFile(path);
}

}  // namespace yumetsu
