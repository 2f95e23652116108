/*
 * Lays out the texts of a node box with two runs of one wrapping helper that share the output
 * vector: one line for the caption, then as many display-text lines as fit below kTextTop.
 * Character widths come from the caller's advance function, one CP932 character at a time, so the
 * layout itself needs no font.
 */
#include "editor/model/node_caption.h"

#include "core/cp932_walk.h"
#include "editor/model/chart_painter.h"

namespace yumetsu {

namespace {

using namespace node_caption;

// Appends the characters of text to lines, starting each line at left and breaking before a
// character that would pass right, until maxLines lines are full.
void wrapInto(std::vector<CaptionLine>& lines, std::string_view text, int32_t left, int32_t right,
              int32_t top, size_t maxLines, const std::function<int32_t(uint16_t)>& advance) {
  if (maxLines == 0 || text.empty()) return;
  // Lines already in the vector belong to the caption, so both the row number and the maxLines
  // limit count only the lines added by this call.
  const size_t first = lines.size();
  auto startLine = [&] {
    if (lines.size() - first >= maxLines) return false;
    const int32_t row = static_cast<int32_t>(lines.size() - first);
    lines.push_back({std::string(), FCPoint(left, top + row * kLineHeight)});
    return true;
  };
  if (!startLine()) return;
  int32_t pen = left;
  forEachCp932Char(text, [&](uint16_t code, size_t at) {
    if (code == '\r') return true;
    if (code == '\n') {
      pen = left;
      return startLine();
    }
    const int32_t width = advance(code);
    // The break comes before the character that would overflow. A character wider than the whole
    // line still goes alone on the fresh line.
    if (pen + width > right) {
      // Returning false stops the walk once the last allowed line is full, which is how
      // overflowing text is cut.
      if (!startLine()) return false;
      pen = left;
    }
    // A code above 0xFF is a lead byte and a trail byte, so two bytes of the source are copied.
    lines.back().text.append(text.substr(at, code > 0xFF ? 2 : 1));
    pen += width;
    return true;
  });
}

}  // namespace

std::vector<CaptionLine> layoutNodeCaption(const UxChartNode& node, int32_t boxWidth,
                                           int32_t boxHeight,
                                           const std::function<int32_t(uint16_t)>& advance) {
  std::vector<CaptionLine> lines;
  const int32_t right = boxWidth - (node.isCommand() ? kBarRightMargin : kRightMargin);
  // A limit of one line means a caption too wide is cut rather than wrapped.
  wrapInto(lines, node.caption.view(), kLeft, right, kCaptionTop, 1, advance);

  const int32_t textLeft = showsThumbnail(node.commandCode()) ? kBesideThumbnail : kLeft;
  // Counts how many lines fit: the first line needs kFontHeight and each further line kLineHeight.
  // For a box 60 high, room is 60 - 2 - 17 - 12 = 29, giving 29 / 14 + 1 = 3 lines, at tops 17, 31
  // and 45.
  const int32_t room = boxHeight - kBottomMargin - kTextTop - kFontHeight;
  const size_t textLines = room < 0 ? 0 : static_cast<size_t>(room / kLineHeight + 1);
  const FCString text = node.displayText();
  wrapInto(lines, text.view(), textLeft, right, kTextTop, textLines, advance);
  return lines;
}

}  // namespace yumetsu
