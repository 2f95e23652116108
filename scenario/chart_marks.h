#pragma once
// The marks the chart checks leave on the nodes of one chart (bits of UxChartNode::flags,
// with the warning text noteText), and clearing them.

#include <cstdint>

namespace yumetsu {

class ChartViewPort;
class FCString;
class UxChartNode;

// Bits of the mask of clearMarks.
enum ClearMarkBits : uint32_t {
  kClearWarning = 0x1,            // kFlagWarning and noteText (the auto-clear bit goes too)
  kClearPairMark = 0x2,           // kFlagPairMark
  kClearDimmed = 0x4,             // kFlagDimmed
  kClearWalkMark = 0x8,           // kFlagWalkMark
  kRepaintChanged = 0x40000000,   // repaint only the nodes whose marks changed
  kRedrawAll = 0x80000000,        // redraw the whole view afterwards
  kClearEverything = 0x8000000F,  // the view's key Q
};

// Clears the marks mask names on every child of chart. With kRepaintChanged each node whose
// marks changed is repainted through view, with kRedrawAll the view is redrawn (view may be
// null). Returns the number of nodes whose marks changed.
int clearMarks(UxChartNode& chart, uint32_t mask, ChartViewPort* view = nullptr);

// Takes node's warning away: kFlagWarning, the auto-clear bit and noteText.
void clearWarning(UxChartNode& node);
// Puts text on node as its warning; with autoClear the next settling change of its
// connections takes it away again.
void putWarning(UxChartNode& node, const FCString& text, bool autoClear = false);

}  // namespace yumetsu
