#pragma once

namespace yumetsu {

// Aligning the selected nodes of the shown chart. B is the rectangle around the selected
// nodes: top, bottom, right and left alignment move each node to B's edge; the two spacings
// (at least three nodes) spread the nodes, in the order of their left (top) edges, evenly from
// B's left (top) edge so that the last one ends at B's right (bottom) edge. Moves go through
// the view's placement; the view is redrawn.

class ChartEditContext;

enum class AlignMode { Top, Bottom, Right, Left, HorizontalSpacing, VerticalSpacing };

// Aligns the selection; the number of nodes moved.
int alignSelection(ChartEditContext& context, AlignMode mode);

}  // namespace yumetsu
