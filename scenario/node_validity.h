#pragma once

namespace yumetsu {

// Invalidating and validating nodes. An invalid scene is played as a jump to the scene that
// takes its place (its bypass name); an invalid command is left out of its scene. Each change
// has the scene's scenario file written again through the context's hook.

class ChartEditContext;
class UxChartNode;

// Invalidates node. A start node is refused (message 90 of group 0 at the node). A scene takes
// the target of its single outgoing connection as its stand-in, or the one the user picks among
// several; a stand-in that is a scene gives the bypass name; without one nothing changes. A
// referenced choice branch is refused (reported, its readers listed). True when node became
// invalid.
bool invalidateNode(ChartEditContext& context, UxChartNode& node);

// Validates node: the invalid bit goes, a scene loses its bypass name and its scenario file is
// written again. A node that is not invalid is left alone. True when node changed.
bool validateNode(ChartEditContext& context, UxChartNode& node);

// The same for every selected node; the view is redrawn once. The number of nodes changed.
int invalidateSelection(ChartEditContext& context);
int validateSelection(ChartEditContext& context);

}  // namespace yumetsu
