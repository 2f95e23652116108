#pragma once
// Showing a node: the chart view goes to the chart that holds the node and makes the node
// current, as the node list window and the searches need.

namespace yumetsu {

class ChartNavigation;
class UxChartNode;

// Shows node's chart in navigation's view and selects node there as the user selects it
// (with what the project's options ask for), without centring. When another chart is shown,
// a shown command chart is left for the scene chart first, and for a node inside a scene its
// scene's command chart is entered. False when node has no chart (the root), its chart could not
// be reached (leaving the shown command chart was refused), or node cannot be selected (an
// arrow).
bool showNode(ChartNavigation& navigation, UxChartNode& node);

}  // namespace yumetsu
