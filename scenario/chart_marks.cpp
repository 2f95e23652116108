/*
 * Clears the walk, pair, dimmed and warning marks of a chart's children, and puts or takes away
 * one node's warning text.
 */
#include "scenario/chart_marks.h"

#include "scenario/chart_view_port.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

void clearWarning(UxChartNode& node) {
  node.flags &= ~(kFlagWarning | kFlagAutoClearWarning);
  node.setNoteText(FCString());
}

void putWarning(UxChartNode& node, const FCString& text, bool autoClear) {
  node.setWarning(text);
  if (autoClear) node.flags |= kFlagAutoClearWarning;
}

int clearMarks(UxChartNode& chart, uint32_t mask, ChartViewPort* view) {
  uint32_t bits = 0;
  if (mask & kClearPairMark) bits |= kFlagPairMark;
  if (mask & kClearDimmed) bits |= kFlagDimmed;
  if (mask & kClearWalkMark) bits |= kFlagWalkMark;
  const bool warnings = (mask & kClearWarning) != 0;
  int changed = 0;
  for (UxChartNode* node : chart.subList) {
    bool change = (node->flags & bits) != 0;
    node->flags &= ~bits;
    // A note without the warning bit is cleared too, and counts as a change.
    if (warnings && ((node->flags & kFlagWarning) || !node->noteText().empty())) {
      clearWarning(*node);
      change = true;
    }
    if (!change) continue;
    ++changed;
    // The per-node repaint and the whole redraw are chosen by separate mask bits, so both can be
    // asked for at once.
    if (view != nullptr && (mask & kRepaintChanged)) view->repaint(*node);
  }
  if (view != nullptr && (mask & kRedrawAll)) view->redraw();
  return changed;
}

}  // namespace yumetsu
