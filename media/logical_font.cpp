/*
 * Builds the default font description and cuts face names to the byte limit by whole CP932
 * characters.
 */
#include "media/logical_font.h"

#include "core/cp932_walk.h"
#include "text_texts.h"

namespace yumetsu {

LogicalFont defaultLogicalFont() {
  LogicalFont font;
  font.faceName = FCString(text_texts::kFaceGothic);
  return font;
}

FCString limitFaceName(std::string_view name) {
  size_t keep = 0;
  forEachCp932Char(name, [&](uint16_t code, size_t at) {
    const size_t end = at + (code > 0xFF ? 2 : 1);
    // E.g. 30 single-byte characters then a double-byte one: its end 32 exceeds 31, so 30 bytes
    // are kept.
    if (end > static_cast<size_t>(LogicalFont::kMaxFaceNameBytes)) return false;
    keep = end;
    return true;
  });
  return FCString(name.substr(0, keep));
}

}  // namespace yumetsu
