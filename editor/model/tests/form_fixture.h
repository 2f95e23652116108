#pragma once
// Helpers of the form tests: CP932 from UTF-8 source text and back.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/fc_string.h"
#include "core/native_path.h"

namespace yumetsu {

inline std::string cp932(std::string_view utf8) { return utf8ToCp932(utf8).text; }
inline FCString sj(std::string_view utf8) { return FCString(std::string_view(cp932(utf8))); }
inline std::string utf8(const FCString& text) { return cp932ToUtf8(text.view()).text; }
inline std::string utf8(const std::string& cp932Text) { return cp932ToUtf8(cp932Text).text; }

// A native folder in the framework's form, ending in "\".
inline FCString folderOf(const std::filesystem::path& native) {
  return fromNativeFolder(native.string()).value_or(FCString());
}

}  // namespace yumetsu
