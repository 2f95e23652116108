#pragma once
// LogicalFont: the font a text area asks for: height in pixels, weight, style bits, quality,
// character set and face name (CP932, at most 31 bytes), as the framework describes fonts.

#include <cstdint>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

struct LogicalFont {
  static constexpr int kItalic = 1;
  static constexpr int kUnderline = 2;
  static constexpr int kStrikeOut = 4;
  static constexpr int kMaxFaceNameBytes = 31;
  static constexpr int kShiftJisCharSet = 128;

  int height = 16;
  int weight = 400;  // 400 normal, 700 bold
  int style = 0;     // kItalic | kUnderline | kStrikeOut
  int quality = 0;
  int charSet = kShiftJisCharSet;
  FCString faceName;  // the default face is "ＭＳ ゴシック" (see defaultLogicalFont)

  bool bold() const { return weight >= 600; }
  bool italic() const { return (style & kItalic) != 0; }
  bool underline() const { return (style & kUnderline) != 0; }
  bool strikeOut() const { return (style & kStrikeOut) != 0; }

  friend bool operator==(const LogicalFont& a, const LogicalFont& b) {
    return a.height == b.height && a.weight == b.weight && a.style == b.style &&
           a.quality == b.quality && a.charSet == b.charSet && a.faceName == b.faceName;
  }
};

// Height 16, weight 400, no style, Shift-JIS, "ＭＳ ゴシック".
LogicalFont defaultLogicalFont();

// name cut to at most 31 bytes without splitting a double-byte character.
FCString limitFaceName(std::string_view name);

}  // namespace yumetsu
