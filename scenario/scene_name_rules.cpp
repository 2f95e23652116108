#include "scenario/scene_name_rules.h"

#include <string_view>

#include "core/cp932_walk.h"
#include "core/message_catalog.h"
#include "editing_texts.h"

namespace yumetsu {

namespace {

constexpr std::string_view kForbidden = "\\/:*?\"<>|";

bool forbiddenCharacter(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F ||
         kForbidden.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::optional<FCString> sceneNameProblem(const FCString& name) {
  const std::string_view text = name.view();
  if (text == "." || text == "..") return FCString(editing_texts::kSceneNameDots);
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (isCp932LeadByte(byte) && i + 1 < text.size()) {
      i += 2;
      continue;
    }
    if (forbiddenCharacter(byte))
      return replacePlaceholder(editing_texts::kSceneNameBadCharacter, text);
    ++i;
  }
  return std::nullopt;
}

bool isSceneFileName(const FCString& name) { return !name.empty() && !sceneNameProblem(name); }

}  // namespace yumetsu
