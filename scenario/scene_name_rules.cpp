/*
 * Decides whether a CP932 scene caption can name an .rld file and turns the first fault found into
 * text for the user. The checks run in order: empty, "." or "..", forbidden bytes, conversion to
 * UTF-8, then length.
 */
#include "scenario/scene_name_rules.h"

#include <string_view>

#include "core/cp932_walk.h"
#include "core/encoding.h"
#include "core/message_catalog.h"
#include "editing_texts.h"

namespace yumetsu {

namespace {

constexpr std::string_view kForbidden = "\\/:*?\"<>|";
// The longest file name (in the bytes of its UTF-8 form) the file systems of Linux hold.
constexpr size_t kLongestFileName = 255;
constexpr size_t kExtensionLength = 4;  // ".rld"

bool forbiddenCharacter(unsigned char byte) {
  // Control bytes, DEL and the characters Windows refuses in file names are forbidden.
  return byte < 0x20 || byte == 0x7F ||
         kForbidden.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::optional<SceneNameFault> sceneNameFault(const FCString& name) {
  const std::string_view text = name.view();
  if (text.empty()) return SceneNameFault::Empty;
  if (text == "." || text == "..") return SceneNameFault::Dots;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A CP932 lead byte takes its trail byte with it, since a trail byte can equal '\' or '|'; a
    // lead byte at the very end is checked as a single byte.
    if (isCp932LeadByte(byte) && i + 1 < text.size()) {
      i += 2;
      continue;
    }
    if (forbiddenCharacter(byte)) return SceneNameFault::BadCharacter;
    ++i;
  }
  const TextConversion utf8 = cp932ToUtf8(text);
  if (!utf8) return SceneNameFault::NotCp932;
  // The limit counts the UTF-8 bytes plus the 4 of ".rld": a 252-byte form gives 256 and is
  // TooLong, while 251 gives 255 and passes.
  if (utf8.text.size() + kExtensionLength > kLongestFileName) return SceneNameFault::TooLong;
  return std::nullopt;
}

std::optional<FCString> sceneNameProblem(const FCString& name) {
  const std::optional<SceneNameFault> fault = sceneNameFault(name);
  if (!fault) return std::nullopt;
  switch (*fault) {
    case SceneNameFault::Empty: break;
    case SceneNameFault::Dots: return FCString(editing_texts::kSceneNameDots);
    case SceneNameFault::BadCharacter:
    case SceneNameFault::NotCp932:
      // Bad characters and text that cannot be converted share one message, with the name placed
      // in its placeholder.
      return replacePlaceholder(editing_texts::kSceneNameBadCharacter, name.view());
    case SceneNameFault::TooLong: return FCString(editing_texts::kSceneNameTooLong);
  }
  return std::nullopt;
}

bool isSceneFileName(const FCString& name) { return !sceneNameFault(name); }

}  // namespace yumetsu
