#pragma once
// Helpers of the production tests: CP932 from UTF-8 source text, the source tree's files, and
// a small installation "data\" folder whose init files stand for what new games receive.

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/fc_string.h"
#include "core/native_path.h"
#include "core/testing/temp_dir.h"

namespace yumetsu {

inline std::string cp932(std::string_view utf8) { return utf8ToCp932(utf8).text; }
inline FCString sj(std::string_view utf8) { return FCString(std::string_view(cp932(utf8))); }
inline std::string utf8(const FCString& text) { return cp932ToUtf8(text.view()).text; }

// A file of the source tree (YUMETSU_SOURCE_DIR is set by the test registration).
inline std::string sourceFile(std::string_view relative) {
  const char* root = std::getenv("YUMETSU_SOURCE_DIR");
  return (std::filesystem::path(root ? root : ".") / relative).string();
}

// A native folder in the framework's form, ending in "\".
inline FCString folderOf(const std::filesystem::path& native) {
  return fromNativeFolder(native.string()).value_or(FCString());
}

// An installation "data\" folder holding the init files this system ships (not the player and
// its libraries, which an installation may lack), with one resource and no tools folder.
struct FakeInstallation {
  TempDir dir;
  FakeInstallation() {
    dir.write("res/init/rld/layouter.rld", "layouter");
    dir.write("res/init/rld/終了.rld", "end");  // native names are UTF-8
    dir.write("res/init/yumerun.configuration", "[setting]\r\nCLASS=\r\n");
    dir.write("res/init/doc/OGGVORBIS COPYING", "copying");
    dir.write("res/init/doc/readme.txt", "readme");
    dir.write("res/init/res/g/sy/frame.ymg", "frame");
    dir.write("res/init/default/def.mask.txt", "300\tmask\n");
    dir.write("res/init/default/common.files.txt", "doc\\readme.txt\n");
  }
  FCString dataFolder() const { return folderOf(dir.path()); }
};

// Every entry under root as a relative path ("game/", "game/rld/layouter.rld"), folders with
// a trailing "/", in byte order.
inline std::set<std::string> treeOf(const std::filesystem::path& root) {
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string relative = std::filesystem::relative(entry.path(), root).string();
    if (entry.is_directory()) relative += "/";
    entries.insert(relative);
  }
  return entries;
}

}  // namespace yumetsu
