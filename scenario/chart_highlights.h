#pragma once

namespace yumetsu {

// Highlights the chart view shows on request: the run route from a node, and the nodes of the
// same kind as the current one.

class ChartViewPort;
class UxChartNode;

// Clears the warnings, pair marks and walk marks of chart, then follows the chain of first
// outgoing connections from start (or, when null, from chart's start node): each node reached
// gets the walk mark; the route ends after a node without exactly one outgoing connection or
// at a node reached before. The view is redrawn and tells in its information box how to clear
// the marks. Returns the number of nodes marked.
int showRoute(UxChartNode& chart, UxChartNode* start, ChartViewPort& view);

// Same-kind emphasis for the current node of a command chart: with a command, every node of
// the chart whose command is of the same family loses the dimmed mark and every other node
// gets it; a start node without a command dims every other node. Any other node changes
// nothing. The view (may be null) is redrawn when a mark changed. Returns the number of nodes
// whose mark changed.
int emphasiseSameKind(UxChartNode& current, ChartViewPort* view);

}  // namespace yumetsu
