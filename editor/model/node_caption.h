#pragma once
// Where the texts inside a node box go: the caption on the first line, cut where the width
// ends; below it the node's display text (its warning, bypass name or explanation), wrapped by
// character over the lines left in the box, the last line cut. The text lines start right of
// the thumbnail when the node shows one, and every line stops short of the colour bar.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/fc_point.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

struct CaptionLine {
  std::string text;  // CP932
  FCPoint at;        // the top-left corner of the line's cell, relative to the box
};

namespace node_caption {
inline constexpr int32_t kLeft = 4;
inline constexpr int32_t kCaptionTop = 3;
inline constexpr int32_t kTextTop = 17;
inline constexpr int32_t kLineHeight = 14;
inline constexpr int32_t kFontHeight = 12;
inline constexpr int32_t kBottomMargin = 2;
inline constexpr int32_t kRightMargin = 6;       // scenes
inline constexpr int32_t kBarRightMargin = 18;   // commands: clear of the colour bar
inline constexpr int32_t kBesideThumbnail = 46;  // right of the 40-pixel thumbnail at x + 3
inline constexpr uint32_t kColour = 0x202020;
}  // namespace node_caption

// The lines of node in a box of boxWidth × boxHeight; advance gives a character's width in
// pixels (code: a byte, or lead << 8 | trail). A line break in the display text starts a new
// line; a carriage return is skipped.
std::vector<CaptionLine> layoutNodeCaption(const UxChartNode& node, int32_t boxWidth,
                                           int32_t boxHeight,
                                           const std::function<int32_t(uint16_t)>& advance);

}  // namespace yumetsu
