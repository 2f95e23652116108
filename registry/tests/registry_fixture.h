#pragma once
// Helpers of the registry tests: CP932 from UTF-8 source text, and a project folder in a
// temporary folder.

#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/fc_string.h"
#include "core/testing/temp_dir.h"

namespace yumetsu {

inline std::string cp932(std::string_view utf8) { return utf8ToCp932(utf8).text; }
inline FCString sj(std::string_view utf8) { return FCString(std::string_view(cp932(utf8))); }
inline std::string utf8(const FCString& text) { return cp932ToUtf8(text.view()).text; }

// A temporary project folder; folder() ends in "/" like every project folder path.
struct ProjectFolder {
  TempDir dir;
  FCString folder() const { return FCString(std::string_view(dir.path().string() + "/")); }
  std::string settings(std::string_view name) const {
    return dir.file("project/settings/" + std::string(name));
  }
  void writeSettings(std::string_view name, std::string_view bytes) const {
    dir.write("project/settings/" + std::string(name), bytes);
  }
  std::string readSettings(std::string_view name) const { return TempDir::read(settings(name)); }
};

}  // namespace yumetsu
